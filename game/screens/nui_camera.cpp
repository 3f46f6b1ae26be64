/*
 * Gives the player a free camera to turn, pan and zoom, and takes a photo from it. onStart saves
 * the game's view, camera mode and shadow settings; update turns touches and mouse into the
 * targets new_eul, set_fov and JOINToffset and eases the real camera towards them; onEnd puts the
 * saved values back. shot draws the scene through a second camera into screenshotRT, copies it to
 * screenShot, opens the result group and reports tags read from the ride. Moving between photo
 * mode and the result screen keeps the saved values, targets and textures.
 */
#include "game/screens/nui_camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/services/ShareSheet.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/localization.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/cam_collider.h"
#include "game/player/ghost_main_menu_cam.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/story/arcade.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/world/road_builder.h"
#include "game/world/theme.h"
#include "game/world/theme_controller.h"
#include "game/world/tonnel_spot_controller.h"

namespace {

constexpr int kGroundLayer = 8;

eng::Transform* joint() {
    cam* c = G::get(&G::camS);
    return c ? c->cam_joint.get() : nullptr;
}

cam_collider* camera_collider() {
    cam* c = G::get(&G::camS);
    return c ? c->CAMCOL.get() : nullptr;
}

bool reverse_ride() {
    const player* PL = G::get(&G::PL);
    return PL && PL->reverse_ride_mode;
}

float screen_width() { return static_cast<float>(std::max(eng::Screen::width(), 1)); }
float screen_height() { return static_cast<float>(std::max(eng::Screen::height(), 1)); }

eng::Vec3 clamp_each(eng::Vec3 v, float limit) {
    return {std::clamp(v.x, -limit, limit), std::clamp(v.y, -limit, limit), std::clamp(v.z, -limit, limit)};
}

// A tag "rain" becomes "spec_photo_rain", which add_spec uses both as a text id and as a challenge
// event.
void add_tags(std::vector<std::string>& out, const std::vector<std::string>& tags) {
    for (const std::string& tag : tags) out.push_back("spec_photo_" + tag);
}

}  // namespace

eng::Vec2 nui_camera::photo_size() const {
    // At the desk (a window) the photo is drawn larger; headless runs and tests keep 1920 x 1080.
    const eng::Platform* platform = eng::Platform::current();
    const int k = platform && platform->windowed() ? std::max(pc_rt_size_greater, 1) : 1;
    return {static_cast<float>(photo_width * k), static_cast<float>(photo_height * k)};
}

// Does nothing while a target exists, so both onStart and shot may call it. own_rt_ owns the
// texture and screenshotRT only points to it. The reserve gives update's copy of the touches room
// for ten without a new allocation.
void nui_camera::make_textures() {
    if (screenshotRT) return;
    const eng::Vec2 size = photo_size();
    own_rt_ = std::make_unique<eng::RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y), 24);
    own_rt_->name = "photo_camera_rt";
    own_rt_->anti_aliasing = RTantiAliasing;
    screenshotRT = own_rt_.get();
    if (RTMAT) RTMAT->main_texture = screenshotRT;
    oldTCHS.reserve(10);
}

// The material lets go of the target first, since its pointer would dangle once own_rt_ is reset;
// another texture set on it stays. The plain pointers are cleared too, because make_textures and
// share test them for null.
void nui_camera::release_textures() {
    if (RTMAT && RTMAT->main_texture == screenshotRT) RTMAT->main_texture = nullptr;
    if (own_rt_) own_rt_->release();
    own_rt_.reset();
    own_shot_.reset();
    screenshotRT = nullptr;
    screenShot = nullptr;
}

void nui_camera::onStart() {
    if (cam_collider* col = camera_collider()) col->setEnabled(true);
    nui* ui = G::get(&G::NUI);
    // Saving again on the way back would record the free camera's own view as the one to restore.
    if (ui && ui->last_group == "camera_photo") return;  // back from the result screen: all kept

    eng::Transform* rig = G::get(&G::camT);
    eng::Camera* view = G::get(&G::cam);
    player* PL = G::get(&G::PL);
    road_builder* BLD = G::get(&G::BLD);
    if (rig) {
        old_pos = rig->position();
        old_eul = rig->eulerAngles();
    }
    if (view) {
        old_fov = view->field_of_view;
        // The target starts at the current value, so the zoom is not drawn to a target left from
        // an earlier visit; JOINToffset below starts likewise.
        set_fov = old_fov;
        old_loc_pos = view->transform()->localPosition();
    }
    old_cammod = PL ? PL->camera_mode : std::string();
    if (eng::Transform* J = joint()) {
        old_JOINToffset = J->localPosition();
        JOINToffset = old_JOINToffset;
    }
    old_shadowDistance = eng::Device::displaySettings().shadowDistance;
    old_shadowBias = BLD && BLD->LIGHT ? BLD->LIGHT->shadow_bias : 0.0f;

    // The view swings to a random side as photo mode opens.
    new_eul = rig ? rig->localEulerAngles() : eng::Vec3{};
    new_eul.y += eng::Random::range(-60.0f, 60.0f);
    new_eul.z += eng::Random::range(-15.0f, 15.0f);
    // Brings the tilt into -180 to 180 for the clamp in update: 350 becomes -10, whereas 350
    // itself would be cut to +tilt_limit, a lean to the other side.
    if (new_eul.z > 180) new_eul.z -= 360;
    if (new_eul.z < -180) new_eul.z += 360;

    // Set directly: no camera mode moves the rig while the free camera has it.
    if (PL) PL->camera_mode.clear();
    special_list.clear();
    oldtchCNT = 0;
    old_mouse_pos = eng::Input::mousePosition();
    make_textures();
}

// Undoes onStart. The early return also keeps the textures while the result screen is up, as the
// photo lives in own_shot_, which release_textures destroys.
void nui_camera::onEnd() {
    nui* ui = G::get(&G::NUI);
    if (ui && ui->cur_group == "camera_photo") return;  // on to the result screen: all kept

    eng::Transform* rig = G::get(&G::camT);
    eng::Camera* view = G::get(&G::cam);
    player* PL = G::get(&G::PL);
    road_builder* BLD = G::get(&G::BLD);
    if (rig) {
        rig->setPosition(old_pos);
        rig->setEulerAngles(old_eul);
    }
    if (view) {
        view->field_of_view = old_fov;
        view->transform()->setLocalPosition(old_loc_pos);
    }
    if (PL) PL->camera_mode = old_cammod;
    if (eng::Transform* J = joint()) J->setLocalPosition(old_JOINToffset);
    if (cam_collider* col = camera_collider()) col->setEnabled(!reverse_ride());
    if (eng::Device::displaySettings().shadowDistance != old_shadowDistance) eng::Device::setShadowDistance(old_shadowDistance);
    if (BLD && BLD->LIGHT) BLD->LIGHT->shadow_bias = old_shadowBias;
    release_textures();
}

void nui_camera::back2game() {
    onEnd();
    if (cam_collider* col = camera_collider()) col->reset_floats();
    if (nui* ui = G::get(&G::NUI)) ui->delay_show_group("game", 0.35f);
}

// Matches the fingers of this frame with those of the last by fingerId and steers by their mean
// movement: one finger turns and tilts, two or more pan and zoom. oldtchCNT is the number that
// steered last; it drops to 0 when the press ends, which lets the interface claim new fingers
// again.
void nui_camera::touch_gesture(bool reverse) {
    const std::vector<eng::Touch>& touches = eng::Input::touches();
    if (!eng::Input::getMouseButton(0)) {
        oldtchCNT = 0;
        return;
    }
    if (touches.empty() || oldTCHS.empty()) return;
    const eng::CanvasSystem* canvas = world() ? world()->findSystem<eng::CanvasSystem>() : nullptr;

    // Fingers only: the mouse standing in for one is the mouse control's.
    eng::Vec2 sum_old, sum_new, old1, new1, span_old, span_new;
    int n = 0;
    for (const eng::Touch& t : touches) {
        if (t.fromMouse) continue;
        // A finger that lands on the interface is the interface's, until a gesture is under way.
        if (oldtchCNT == 0 && canvas && canvas->isPointerOverUI(t.fingerId)) continue;
        const eng::Touch* before = nullptr;
        for (const eng::Touch& o : oldTCHS)
            if (!o.fromMouse && o.fingerId == t.fingerId) before = &o;
        // A finger without an earlier position has no movement yet; it joins on the next frame, so
        // adding one makes no jump.
        if (!before) continue;
        sum_old += before->position;
        sum_new += t.position;
        ++n;
        if (n == 1) {
            old1 = before->position;
            new1 = t.position;
        } else if (n == 2) {
            span_old = old1 - before->position;
            span_new = new1 - t.position;
        }
    }
    oldtchCNT = static_cast<float>(n);
    if (n == 0) return;
    const eng::Vec2 m = (sum_new - sum_old) / static_cast<float>(n);
    const float W = screen_width(), H = screen_height();
    if (n == 1) {
        // On a screen 1080 high, 108 pixels sideways turn the view by 40 degrees.
        new_eul.y += m.x / H * 400;
        new_eul.z += (reverse ? -m.y : m.y) / W * 400;
    } else {
        // Spreading the fingers zooms in; a zoomed-in view pans more slowly.
        set_fov = std::clamp(set_fov + (span_old.length() - span_new.length()) / H * 70, min_fov, max_fov);
        // The last factor is 0.4 at a field of view of 30 and 0.7 at 60.
        JOINToffset += eng::Vec3{0, m.y / W * -3.5f, (reverse ? -m.x : m.x) / H * 3.5f} * (set_fov * 0.01f + 0.1f);
    }
}

void nui_camera::mouse_control(bool reverse) {
    const eng::Vec3 mouse = eng::Input::mousePosition();
    // A finger presses the left button too; while one is down the fingers steer alone.
    bool finger = false;
    for (const eng::Touch& t : eng::Input::touches()) finger = finger || !t.fromMouse;
    if (!finger) {
        const float W = screen_width(), H = screen_height();
        set_fov = std::clamp(set_fov - 10 * eng::Input::mouseScrollDelta().y, min_fov, max_fov);
        const eng::Vec3 d = old_mouse_pos - mouse;
        if (eng::Input::getMouseButton(0)) {
            new_eul.y -= d.x / H * 300;
            new_eul.z -= (reverse ? -d.y : d.y) / W * 300;
        }
        if (eng::Input::getMouseButton(2))
            JOINToffset -= eng::Vec3{0, (reverse ? -d.y : d.y) / W * -3.5f, d.x / H * 3.5f} * (set_fov * 0.01f + 0.1f);
    }
    // Kept up to date even while a finger steers, so the view does not jump when the mouse takes
    // over again.
    old_mouse_pos = mouse;
}

void nui_camera::follow_zoom_with_shadows() {
    road_builder* BLD = G::get(&G::BLD);
    if (!BLD) return;
    // A narrow view draws shadows only near the camera, and sharper.
    const float t = std::clamp((set_fov - 30) * 0.0145f, 0.0f, 1.0f);
    // Up to a field of view of 30 t is 0 and the shadow distance is 4.5; at 65 t is about 0.51, so
    // a road setting of 50 gives about 27.6; from about 99 on the road's own values hold.
    const float distance = 4.5f + (BLD->shadow_distance - 4.5f) * t;
    if (eng::Device::displaySettings().shadowDistance != distance) eng::Device::setShadowDistance(distance);
    if (BLD->LIGHT) BLD->LIGHT->shadow_bias = 0.005f + (BLD->shadow_bias - 0.005f) * t;
}

// The order matters: touch_gesture needs last frame's touches, so oldTCHS is replaced only after
// it, and the limits are applied once both controls have moved the targets and before the camera
// follows.
void nui_camera::update() {
    const bool reverse = reverse_ride();
    touch_gesture(reverse);
    mouse_control(reverse);
    oldTCHS = eng::Input::touches();  // copied into the kept capacity

    JOINToffset = clamp_each(JOINToffset, pan_limit);
    new_eul.z = std::clamp(new_eul.z, -tilt_limit, tilt_limit);
    follow_zoom_with_shadows();

    // The share of the remaining way covered this frame: at 0.02 s k is 0.2, so a view of 60 with
    // a target of 40 goes to 56. The cap at 1 keeps a frame longer than 0.1 s from overshooting,
    // and unscaled time keeps the camera moving while the game stands still.
    const float k = std::min(eng::Time::unscaledDeltaTime() * 10, 1.0f);
    if (eng::Camera* view = G::get(&G::cam)) view->field_of_view += (set_fov - view->field_of_view) * k;
    if (eng::Transform* J = joint()) J->setLocalPosition(J->localPosition() + (JOINToffset - J->localPosition()) * k);
    if (eng::Transform* rig = G::get(&G::camT))
        rig->setLocalRotation(eng::Quat::lerp(rig->localRotation(), eng::Quat::euler(new_eul), k));
}

// The interface is drawn into the picture, so the message, the back button and this object are put
// out of view before rendering. The second camera takes over the main view's position, rotation
// and zoom for one picture and gets its own back afterwards.
void nui_camera::shot() {
    if (audio* au = G::get(&G::AUDIO)) au->play("photo_shot");
    message* M = G::get(&G::MESSAGE);
    if (M) M->set_pos_to_zero();
    if (backBTN) backBTN->setActive(false);
    gameObject()->setActive(false);

    make_textures();  // made by onStart; a shot outside photo mode makes them here
    // A run that started without drawing opens its offscreen context for the picture.
    eng::GraphicsContext::request();

    player* PL = G::get(&G::PL);
    ghost_main_menu_cam* ghost = PL ? PL->ghost_main_menu_camS.get() : nullptr;
    eng::Camera* second = ghost ? ghost->cam.get() : nullptr;
    eng::Camera* view = G::get(&G::cam);
    eng::Canvas* canvas = G::get(&G::CANVASs);
    nui* ui = G::get(&G::NUI);
    road_builder* BLD = G::get(&G::BLD);

    const eng::Vec2 size = photo_size();
    // Reused while the size fits, so a second shot overwrites the first. From here on screenShot
    // is not null, which the log line at the end relies on; without a second camera it stays black
    // or keeps the former picture.
    if (!own_shot_ || own_shot_->width() != static_cast<int>(size.x) || own_shot_->height() != static_cast<int>(size.y)) {
        own_shot_ = std::make_unique<eng::Texture2D>(static_cast<int>(size.x), static_cast<int>(size.y), eng::Color::black());
        own_shot_->name = "photo_camera_shot";
        screenShot = own_shot_.get();
    }
    if (second && view) {
        eng::Transform* T = second->transform();
        const eng::Vec3 keep_pos = T->position();
        const eng::Quat keep_rot = T->rotation();
        const float keep_fov = second->field_of_view;
        T->setPositionAndRotation(view->transform()->position(), view->transform()->rotation());
        second->field_of_view = view->field_of_view;
        second->target_texture = screenshotRT;

        // The interface is drawn through the second camera for the picture.
        eng::Camera* keep_canvas_cam = canvas ? canvas->worldCamera : nullptr;
        eng::Camera* keep_sptlp = ui ? ui->SPTLPcam.get() : nullptr;
        if (canvas) canvas->worldCamera = second;
        if (ui) ui->SPTLPcam = second;
        if (BLD && BLD->tonnel_spot && BLD->tonnel_spot->RT) BLD->tonnel_spot->RT->transform()->setLocalScale({0.001f, 0.001f, 0.001f});
        if (M) M->set_pos_to_zero();
        second->render();
        if (canvas) canvas->worldCamera = keep_canvas_cam;
        if (ui) ui->SPTLPcam = keep_sptlp;

        // Started after the rendering, so the effect is not part of the photo.
        if (screen_effects* SE = G::get(&G::SCREENFX)) SE->show_se("se_camera_shot");
        // Read back as an opaque picture: what blended surfaces left in alpha is no part of it.
        eng::PixelImage pixels = screenshotRT->readPixels();
        for (size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
        screenShot->setPixels(pixels);

        // ghost is not null in this branch, since second came from it.
        second->target_texture = ghost->RT;
        second->field_of_view = keep_fov;
        T->setPositionAndRotation(keep_pos, keep_rot);
    } else if (screen_effects* SE = G::get(&G::SCREENFX)) {
        SE->show_se("se_camera_shot");
    }

    if (specialTXT) specialTXT->text.clear();
    // With this as the current group onEnd keeps the textures, so the photo is still there for the
    // result screen and for share.
    if (ui) ui->show_group("camera_photo");
    const std::vector<std::string> tags = photo_tags();
    for (const std::string& tag : tags) add_spec(tag);
    std::string line;
    for (const std::string& tag : tags) line += (line.empty() ? "" : " ") + tag;
    eng::Log::info("photo camera: shot " + std::to_string(screenShot->width()) + "x" + std::to_string(screenShot->height()) +
                   ", tags: " + (line.empty() ? "none" : line));
}

// Reads the tags from the state of the ride, not from the picture. A tag can occur twice, for
// example when the held and the active task share it.
std::vector<std::string> nui_camera::photo_tags() const {
    std::vector<std::string> out;
    const player* PL = G::get(&G::PL);
    biker* h = PL ? PL->bikerS.get() : nullptr;
    bike* B = h ? h->BIKE.get() : nullptr;

    // In the air: riding, and nothing of the ground under the rider.
    if (B && B->bike_RB && B->bike_RB->isKinematic() && G::AME) {
        const eng::Vec3 p = h->transform()->position();
        // The line runs from 0.5 above to 2 below the rider: at height 3 it ends at 1, so ground
        // at 1.2 means no jump and ground at 0.8 means one.
        if (!G::AME->is_coll(p + eng::Vec3{0, 0.5f, 0}, p - eng::Vec3{0, 2, 0}, G::CreateLayerMask(false, kGroundLayer)))
            out.push_back("spec_photo_jump");
    }
    // Near a section's end, where a task's sight stands: the road, the tasks and the weather.
    const road_builder* BLD = G::get(&G::BLD);
    if (BLD && BLD->on_road <= BLD->on_road_check_photo_tags) {
        const theme_controller* THEME = G::get(&G::THEME);
        if (const theme* th = THEME ? THEME->cur_theme() : nullptr) add_tags(out, th->tags);
        if (const task_controller* TASK = G::get(&G::TASK)) {
            if (TASK->holded_task) add_tags(out, TASK->holded_task->tags);
            if (TASK->active_task) add_tags(out, TASK->active_task->tags);
        }
        if (THEME && THEME->ATM) add_tags(out, THEME->ATM->weather_fx);
    }
    // A scripted speed limit above the bike's own speed is in force.
    if (B && B->prop_speed < B->prop_speed_limit) out.push_back("spec_photo_high_speed");
    if (B && B->prop_nitro_ID && B->prop_nitro_ID->count > 0) out.push_back("spec_photo_nitro");
    if (h && h->PROPS)
        if (const property* P = h->PROPS->GET_ID("poisoned"); P && P->count > 0) out.push_back("spec_photo_poisoned");
    return out;
}

// Adds the tag to the text on each call but raises its challenge event only once, with
// special_list as the memory until onStart clears it. Without a localization the id itself is
// shown.
void nui_camera::add_spec(const std::string& STR) {
    if (specialTXT) {
        const localization* LOC = G::get(&G::LOC);
        specialTXT->text += (LOC ? LOC->find_string(STR) : STR) + " ";
    }
    if (std::find(special_list.begin(), special_list.end(), STR) != special_list.end()) return;
    special_list.push_back(STR);
    if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(STR);
}

// Goes through a file: the photo is written as a PNG, then handed to the share sheet. Once a photo
// exists the player is told the outcome either way, with an empty copy path standing for failure.
void nui_camera::share() {
    if (!screenShot) {
        eng::Log::warning("photo camera: nothing to share, no photo was taken");
        return;
    }
    const std::string path = eng::Device::dataPath() + "/" + share_file;
    const eng::PixelImage& img = screenShot->image();
    if (!eng::Device::writePng(path, img.width, img.height, img.rgba)) {
        eng::Log::error("photo camera: the photo could not be written to " + path + ", nothing shared");
        tell_player(shared_text(""));
        return;
    }
    eng::Log::info("photo camera: photo written to " + path);
    const bool shared = eng::ShareSheet::shareFile(path, share_subject, share_text);
    tell_player(shared_text(shared ? eng::ShareSheet::lastSharedCopy() : std::string()));
}

std::string nui_camera::shared_text(const std::string& copy) {
    const localization* LOC = G::get(&G::LOC);
    auto text = [LOC](const char* id) { return LOC ? LOC->find_string(id) : std::string(id); };
    if (copy.empty()) return text("photo_share_failed");
    // The home folder reads as "~", so that the place fits on the screen.
    std::string where = copy;
    const char* home = std::getenv("HOME");
    const std::string prefix = home && *home ? std::string(home) + "/" : std::string();
    // The slash ending the prefix stops a longer folder name from matching: with a home of
    // /home/rider, /home/rider/p.png reads ~/p.png while /home/rider2/p.png stays whole. A home of
    // / gives the prefix // and is left out.
    if (!prefix.empty() && prefix != "//" && where.compare(0, prefix.size(), prefix) == 0) where = "~/" + where.substr(prefix.size());
    return text("photo_shared") + "\n<size=18>" + where + "</size>";
}

void nui_camera::tell_player(const std::string& text) {
    if (nui_controller* C = G::get(&G::NUIcontroller)) C->add_info_part(text, share_info_seconds);
}

// onStart then finds "camera_photo" as the last group and leaves the view as it was.
void nui_camera::back2photo() {
    if (nui* ui = G::get(&G::NUI)) ui->previous_group();
}

// The stamp takes 19 characters for a four-digit year, within the buffer of 32, and the zero
// padding lets names sort by time. Two calls in the same second give the same name.
std::string nui_camera::ScreenShotName() {
    const eng::DateTime t = eng::Device::now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return eng::Device::dataPath() + "/screenshots/duskrover3_" + stamp + ".png";
}

ENG_KIND(nui_camera)
