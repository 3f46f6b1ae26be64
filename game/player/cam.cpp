/*
 * Fits the game view to the window, sets display and physics timing, and moves the camera shake
 * and the backdrop. ManualStart does the setup and ends in fit_window, which update calls again
 * when the window size changes. update also rescales the physics step and refreshes the debug
 * text, while lateUpdate applies the shake, places the background and then turns it through
 * update_backgroundT. A splash instance runs only the setup, as both per-frame methods return at
 * once.
 */
#include "game/player/cam.h"

#include <cmath>
#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/math/Math.h"
#include "engine/platform/Screen.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/player/biker.h"
#include "game/player/cam_collider.h"
#include "game/player/ghost_main_menu_cam.h"
#include "game/player/player.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_special_place.h"
#include "game/world/road.h"
#include "game/world/theme.h"
#include "game/world/theme_controller.h"
#include "game/ui/nui.h"
#include "game/world/road_builder.h"

using eng::Vec3;
using eng::math::clamp;
using eng::math::lerp;

// Only a splash camera sets itself up here; any other needs ManualStart called from outside, and
// until then fitted_width_ keeps update from refitting.
void cam::awake() {
    if (splash) ManualStart();
}

// The step is proportional to the time scale, so half speed gives half the step and slow motion
// stays as finely simulated. NaN, infinite, negative and tiny results all become 0.
float cam::physics_step_for(float time_scale) {
    const float step = time_scale * physics_step_per_scale;
    // A pause (or anything that is not a sensible positive step) steps no physics at all.
    return std::isfinite(step) && step > 1e-6f ? step : 0.0f;
}

void cam::ManualStart() {
    default_resolution = resolution = eng::Screen::currentResolution();
    G* g = G::AME;
    if (!g || !g->CANVASs) return;
    if (!splash) this_cam = g->cam;
    g->CANVASs->renderMode = eng::CanvasRenderMode::ScreenSpaceOverlay;
    if (photoTR) photoTR->setLocalPosition({0, 0.53f, 0});

    // Starts from the current settings, so that only quality and frame rate change.
    eng::DisplaySettings d = eng::Device::displaySettings();
    d.qualityLevel = 5;
    d.targetFrameRate = 60;
    eng::Device::setDisplaySettings(d);
    eng::Time::setMaximumDeltaTime(largest_frame_step);
    eng::Time::setFixedDeltaTime(start_physics_step);

    // Comes last because it may replace the overlay mode and photo position set above, and it
    // needs this_cam.
    fit_window();
}

void cam::fit_window() {
    G* g = G::AME;
    if (!g || !g->CANVASs) return;
    fitted_width_ = eng::Screen::width();
    fitted_height_ = eng::Screen::height();
    targetaspect = 16.0f / 9.0f;
    const float w = static_cast<float>(fitted_width_);
    const float h = static_cast<float>(fitted_height_);
    // A window of zero height is treated as 16:9, which avoids dividing by zero.
    windowaspect = h > 0 ? w / h : targetaspect;

    if (fix_16x9 && windowaspect < targetaspect) {
        // A 1024x768 window gives 1.333 / 1.778 = 0.75: the share of the height that a 16:9
        // picture fills.
        scaleheight = windowaspect / targetaspect;
        if (scaleheight < letterbox_below) {
            g->CANVASs->renderMode = eng::CanvasRenderMode::ScreenSpaceCamera;
            if (photoTR) photoTR->setLocalPosition({0, 0.53f, 0.1f});
            // One backdrop camera for the scene, however often the window changes.
            if (!background_camera_exist && background_camera_prefab)
                if (eng::World* wd = world()) wd->instantiate(background_camera_prefab.get());
            // Stays true from here on, even without a prefab: it prevents a second backdrop camera
            // and tells the wide branch that there is a letterbox to undo.
            background_camera_exist = true;
            // Centres the picture: with scaleheight 0.75 the view starts at 0.125 and leaves equal
            // bars above and below.
            if (this_cam) this_cam->rect = {0, (1 - scaleheight) / 2, 1, scaleheight};
            if (CANVASSCALER) CANVASSCALER->matchWidthOrHeight = 0;
        }
    } else {
        // A window that was letterboxed before a resize gets its whole view back.
        if (background_camera_exist) {
            g->CANVASs->renderMode = eng::CanvasRenderMode::ScreenSpaceOverlay;
            if (photoTR) photoTR->setLocalPosition({0, 0.53f, 0});
            if (this_cam) this_cam->rect = {0, 0, 1, 1};
        }
        // The width follows the aspect, so at 16:9 the scale is about 3.95 by 2.22.
        if (cutscene_background_TR) cutscene_background_TR->setLocalScale({2.22f * windowaspect, 2.22f, 1});
        if (CANVASSCALER) CANVASSCALER->matchWidthOrHeight = 1;
    }
}

void cam::update() {
    if (splash) return;
    // A window resized while the game runs is fitted again, so that every screen keeps inside it.
    if (fitted_width_ > 0 && (eng::Screen::width() != fitted_width_ || eng::Screen::height() != fitted_height_)) fit_window();
    // Set every frame because the time scale can change at any moment.
    eng::Time::setFixedDeltaTime(physics_step_for(eng::Time::timeScale()));
    if (FPST && FPST->isActiveAndEnabled()) update_readout();
}

// Counts every frame but builds the text only when nextUpdate has passed. The caller has already
// checked FPST, which is written here without a test.
void cam::update_readout() {
    if (debug* dbg = G::get(&G::DBG)) dbg->total_time += eng::Time::deltaTime();
    frameCount += 1;
    if (eng::Time::time() <= nextUpdate) return;
    nextUpdate += 1.0f / updateRate;
    auto num = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", v);
        return std::string(b);
    };
    auto v2 = [&](eng::Vec2 v) { return "(" + num(v.x) + ", " + num(v.y) + ")"; };
    // The text is built in a member, so its buffer can be reused from one refresh to the next.
    std::string& s = readout_;
    s.clear();
    // Frames counted in one interval times intervals per second: 15 frames at an updateRate of 4
    // show as 60.
    s += "fps " + std::to_string(static_cast<int>(frameCount * updateRate)) + " size";
    s += "\ndefault_resolution " + v2(default_resolution);
    s += "\ncurrentResolution " + v2(eng::Screen::currentResolution());
    s += "\nresolution " + v2(resolution);
    player* pl = G::get(&G::PL);
    if (pl && pl->ghost_main_menu_camS && pl->ghost_main_menu_camS->RT)
        s += "\nghost_camera " + std::to_string(pl->ghost_main_menu_camS->RT->width()) + "x" +
             std::to_string(pl->ghost_main_menu_camS->RT->height());
    else
        s += "\nghost_camera ";
    task_controller* tc = G::get(&G::TASK);
    if (tc && tc->active_task) s += "\ntask " + tc->active_task->name;
    else s += "\nno task";
    if (tc && tc->holded_task) s += "\nholded_task " + tc->holded_task->name;
    else s += "\nno holded task";
    s += "\nbackground_camera_exist " + std::string(background_camera_exist ? "True" : "False");
    road_builder* bld = G::get(&G::BLD);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    const float hx = hero ? hero->transform()->position().x : 0.0f;
    if (bld) s += "\nbldr " + num(bld->road_pos.x - 75 - hx);
    s += "\nXPOS " + num(hx);
    if (bld) s += "\nXPOSdelay " + num(bld->xpos_delay);
    s += "\ntime " + num(eng::Time::time());
    const float match = CANVASSCALER ? CANVASSCALER->matchWidthOrHeight : 0.0f;
    s += "\nmatchWidthOrHeight " + num(match);
    s += "\nQualitySettings " + std::to_string(eng::Device::displaySettings().qualityLevel);
    if (nui* ui = G::get(&G::NUI)) s += "\ncur_nui " + ui->cur_group + "\nold_nui " + ui->last_group;
    s += "\nmatchWidthOrHeight " + num(match);
    s += "\ntargetaspect " + num(targetaspect) + "\nwindowaspect " + num(windowaspect) + "\nscaleheight " + num(scaleheight);
    FPST->text = s;
    frameCount = 0;
}

void cam::lateUpdate() {
    if (splash) return;
    G* g = G::AME;
    const float t = eng::Time::deltaTime();
    player* pl = G::get(&G::PL);
    if (cam_shake > 0) {
        // Fades by 2 per second, so a shake of 1 lasts half a second; shake_cap limits whatever
        // strength was added elsewhere.
        cam_shake = clamp(cam_shake - 2 * t, 0.0f, shake_cap);
        if (camt) {
            const float s = cam_shake;
            const Vec3 home = pl ? pl->standart_game_campos : Vec3{};
            const Vec3 jitter{eng::Random::range(-1.5f, 1.5f) * s, eng::Random::range(-1.5f, 1.5f) * s,
                              eng::Random::range(-1.5f, 1.5f) * s};
            // Moves only part of the way to the jittered point, which softens the random jumps
            // between frames.
            camt->setLocalPosition(Vec3::lerp(camt->localPosition(), home + jitter, 10 * t));
        }
    }
    if (background && g && g->camT) {
        Vec3 p = g->camT->position();
        ghost_main_menu_cam* ghost = pl ? pl->ghost_main_menu_camS.get() : nullptr;
        // While the menu ghost is shown, its alpha, shaped by the blend curve, decides how far the
        // background shifts from the game camera to the ghost camera.
        if (ghost && ghost->main_menu_ghostGO && ghost->main_menu_ghostGO->activeInHierarchy() && ghost->camTR &&
            ghost->main_menu_ghost)
            p = Vec3::lerp(p, ghost->camTR->position(), g->curves.blend.evaluate(ghost->main_menu_ghost->color.a));
        // Done after the blend, so the hero's height wins over both cameras.
        if (biker* hero = pl ? pl->bikerS.get() : nullptr) p.y = hero->transform()->position().y;
        background->setPosition(p);
    }
    update_backgroundT(false);
}

void cam::update_backgroundT(bool immediately) {
    G* g = G::AME;
    if (!g) return;
    // Inside a special place the backdrop takes the place's own yaw at once.
    task_controller* tc = G::get(&G::TASK);
    task_special_place* sp = tc && tc->active_task ? tc->active_task->get_task_special_place() : nullptr;
    theme_controller* tcl = G::get(&G::THEME);
    if (sp && sp->in_place && tcl && tcl->cur_road && tcl->cur_road->THEME) {
        // Both smoothing stages take the yaw, so that on leaving the place the turn starts from
        // here without a jump.
        background_lerp1 = background_lerp2 = tcl->cur_road->THEME->place_background_correct;
        if (backgroundT) backgroundT->setLocalEulerAngles({-90, background_lerp2, 0});
        return;
    }
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    const float cx = this_cam ? this_cam->transform()->position().x : (g->camT ? g->camT->position().x : 0.0f);
    float target;
    // A road z of 10 and a hero z of 5 give 2 + 2 + 10 = 14 degrees.
    if (hero) target = 0.2f * g->line_pos(cx + 3).z + 0.4f * hero->transform()->position().z + 10;
    else target = 0.2f * g->line_pos(cx).z;
    if (immediately) {
        background_lerp1 = background_lerp2 = target;
    } else {
        const float k = 5 * eng::Time::deltaTime();
        background_lerp1 = lerp(background_lerp1, target, k);
        // The second stage chases the first, so a sudden change of target eases in: with k = 0.1
        // and a target of 10, both starting at 0, the first frame gives 1 and then 0.1.
        background_lerp2 = lerp(background_lerp2, background_lerp1, k);
    }
    if (backgroundT) backgroundT->setLocalEulerAngles({-90, background_lerp2, 0});
}

ENG_KIND(cam)
