/*
 * Each late update fades show_phase up or down depending on whether show() was called since the
 * last one, poses the flame on the bike and then sets hide again. A caller therefore has to repeat
 * show() every frame to keep the flame burning. Enabling starts a fresh fade, trail and sound
 * countdown.
 */
#include "game/player/bike_nitro_fx.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/soundUnit.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Vec3;

bike_nitro_fx::~bike_nitro_fx() = default;

void bike_nitro_fx::show() {
    hide = false;
    if (!gameObject()->activeSelf()) gameObject()->setActive(true);
}

void bike_nitro_fx::onEnable() {
    show_phase = 0;
    if (BIKE) update_fx();
    // The trail restarts from the controller after the pose, dropping what was left of the last
    // burn.
    if (controller) controller_trail = controller->position();
    // lateUpdate counts this down: 2 becomes 1 in the first late step and 0 in the second, where
    // the sound is tried.
    sound_timer = 2;
}

void bike_nitro_fx::onDisable() {
    show_phase = 0;
    player* pl = G::get(&G::PL);
    if (pl && pl->bikerS && BIKE && pl->bikerS->BIKE.get() == BIKE.get())
        player::remove(pl->combat_wait_list, BIKE->gameObject());
}

void bike_nitro_fx::lateUpdate() {
    const float dt = eng::Time::deltaTime();
    if (sound_timer >= 1) {
        --sound_timer;
        if (sound_timer == 0) {
            // Re-enabled within a second of the last attempt: the ignition stays silent.
            const float now = eng::Time::time();
            if (now - TIME > 1 && startFX) startFX->play(TR ? TR.get() : transform());
            // Stored even when the sound was withheld, so attempts less than a second apart keep
            // extending the silence.
            TIME = now;
        }
    }
    if (hide) {
        show_phase = eng::math::clamp01(show_phase - dt);
        if (show_phase <= 0) gameObject()->setActive(false);
    } else {
        show_phase = eng::math::clamp01(show_phase + 2 * dt);
    }
    update_fx();
    hide = true;  // the bike asks again each frame it burns
}

void bike_nitro_fx::update_fx() {
    eng::Transform* t = TR ? TR.get() : transform();
    if (!BIKE) return;
    const float dt = eng::Time::deltaTime();
    const float time = eng::Time::time();
    const float vx = BIKE->OBJ ? BIKE->OBJ->veloc.x : 0.0f;
    const Vec3 pos = BIKE->transform()->position();
    t->setPosition(pos);
    x_offset += (0.04f * vx + 0.5f) * dt;
    // Subtracting the floor wraps negative values too: 1.2 becomes 0.2 and -0.3 becomes 0.7.
    x_offset -= std::floor(x_offset);
    if (eng::Material* mat = own_material()) mat->setTextureOffset("_MainTex", {x_offset, 0.35f - 0.35f * show_phase});
    controller_trail = Vec3::lerp(controller_trail, pos - Vec3{1, 0, 0}, 10 * dt);
    controller_trail = pos - (pos - controller_trail).normalized();  // exactly 1 behind
    // v has length 1. With the trail straight behind on x it is (1, 0, 0), which gives an x angle
    // of 0 and a y angle of 90, leaving just the wobble.
    const Vec3 v = pos - controller_trail;
    t->setEulerAngles({-90 * v.y, 90 - 90 * v.z, 15 * std::sin(3 * time)});
    if (root) root->setLocalEulerAngles({0, 15 * std::sin(5 * time), -90});
    if (controller) controller->setLocalEulerAngles({-90, 0, -90 - 90 * v.z - 30 * std::sin(5 * time + 90)});
}

eng::Material* bike_nitro_fx::own_material() {
    if (!SMR || SMR->materials.empty()) return nullptr;
    // If the slot holds anything but the flame's own copy, that material is copied anew below;
    // assigning material_ frees the previous copy.
    if (material_ && SMR->materials[0] == material_.get()) return material_.get();
    auto* shared = dynamic_cast<eng::Material*>(SMR->materials[0]);
    if (!shared) return nullptr;
    material_ = shared->instantiate();  // each flame scrolls its own copy
    SMR->materials[0] = material_.get();
    return material_.get();
}

void bike_nitro_fx::Xoffset() {
    // The trail is a world position: left unshifted it would end up ahead of the moved bike and
    // turn the flame forward.
    if (road_builder* bld = G::get(&G::BLD)) controller_trail -= Vec3{bld->xoffset_max, 0, 0};
}

ENG_KIND(bike_nitro_fx)
