/*
 * Leans the main camera as the device tilts, keeping its state in vectors the calling screen owns;
 * enabling normally resets them, and each control_camera call advances them by one frame.
 */
#include "game/screens/nui_special_place.h"

#include "engine/content/Registration.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/story/special_place_slider.h"
#include "game/ui/nui.h"

using eng::Vec3;

namespace place_tilt {

void reset(Vec3& OFFSET, Vec3& OFFSET_GO, Vec3& DELTA) {
    OFFSET = Vec3{};
    OFFSET_GO = Vec3{};
    // Starting from the present reading keeps the first difference near zero, so the view does not
    // jump.
    DELTA = eng::Input::acceleration();
}

void control_camera(float OFFSET_SCALE, Vec3& OFFSET, Vec3& OFFSET_GO, Vec3& DELTA) {
    const float dt = eng::Time::deltaTime();
    const Vec3 a = eng::Input::acceleration();
    // A reading that steps by 0.1 and stays there moves the offset by about -0.67 in total (0.1 *
    // 20 / 3) while DELTA closes the gap.
    OFFSET = OFFSET + (DELTA - a) * (dt * 20);
    OFFSET = {eng::math::clamp(OFFSET.x, -1.0f, 1.0f), eng::math::clamp(OFFSET.y, -1.0f, 1.0f),
              eng::math::clamp(OFFSET.z, -1.0f, 1.0f)};
    DELTA = Vec3::lerp(DELTA, a, dt * 3);
    OFFSET_GO = Vec3::lerp(OFFSET_GO, OFFSET, dt * 5);
    eng::Camera* cam = G::get(&G::cam);
    if (!cam) return;
    // At rest the camera sits at the rig's origin with the ride camera's standard angles.
    cam->transform()->setLocalPosition(Vec3{0, OFFSET_GO.y, -OFFSET_GO.x} * (0.25f * OFFSET_SCALE));
    // OFFSET_GO.x of 1 at scale 1 gives a yaw of 95 and a local z of -0.25.
    cam->transform()->setLocalEulerAngles({5 - 5 * OFFSET_GO.y * OFFSET_SCALE, 90 + 5 * OFFSET_GO.x * OFFSET_SCALE, 0});
}

}  // namespace place_tilt

void nui_special_place::control_camera() { place_tilt::control_camera(OFFSET_SCALE, OFFSET, OFFSET_GO, DELTA); }

void nui_special_place::onEnable() {
    // Back from a place cut-scene the view stays as the player left it.
    const nui* ui = G::get(&G::NUI);
    if (ui && ui->last_group == "special_place_cutscene") return;
    place_tilt::reset(OFFSET, OFFSET_GO, DELTA);
}

ENG_KIND(nui_special_place)
