/*
 * Shows a picture from a second camera over the screen, either to cross-fade between menu shots or
 * to blur in and out around a cut-scene. manualStart prepares the render texture and must run
 * first; show or set_cutscene then sets the view and the timers and activates the object. From
 * there lateUpdate advances one of three effects per frame, chosen by which wait timer is above
 * zero, and the effect that finishes deactivates the object again.
 */
#include "game/player/ghost_main_menu_cam.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Color;
using eng::Vec3;
using eng::math::clamp01;

namespace {

const Color grey{0.5f, 0.5f, 0.5f, 1};

// The running cut-scene wants the blurred still behind it (or none runs at all).
bool blurred_background(const nui_special_place_cutscene& cs) {
    return !cs.CUTSCENE || cs.CUTSCENE->blur_background;
}

void tint_backdrop(nui_special_place_cutscene& cs, Color c) {
    if (cs.backgroundMR)
        if (eng::Material* m = cs.backgroundMR->material()) m->setColor("_TintColor", c);
}

}  // namespace

float ghost_main_menu_cam::uDeltaTime() {
    // The blur adds ten times this step to its timer, so the clamp limits one slow frame to 0.35.
    // A blur starting at 0.01 therefore goes through 0.36 and 0.71 and needs at least three
    // frames, instead of jumping to the end after a hitch.
    return std::clamp(eng::Time::unscaledDeltaTime(), 0.0f, longest_blur_step);
}

int ghost_main_menu_cam::blur_passes_for(int w) {
    // Each limit belongs to the next step up: 999 gives 2 passes, 1000 gives 3, 1500 gives 5 and
    // 2500 gives 7.
    if (w < 1000) return 2;
    if (w < 1500) return 3;
    if (w < 2500) return 5;
    return 7;
}

eng::Vec2 ghost_main_menu_cam::texture_size_for(int sw, int sh, bool letterboxed) {
    const int w = static_cast<int>(static_cast<float>(sw) * texture_scale);
    // The letterboxed height follows from the width, not from the screen height. The integer
    // division comes first and drops the remainder: a 1000 wide screen gives w = 700, then 700 /
    // 16 = 43 and h = 387.
    const int h = letterboxed ? (w / 16) * 9 : static_cast<int>(static_cast<float>(sh) * texture_scale);
    // Tiny or zero-sized screens (headless) still get a usable one-pixel target.
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

void ghost_main_menu_cam::manualStart() {
    if (BLUR) BLUR->setEnabled(false);
    const ::cam* cs = G::get(&G::camS);
    const bool letterboxed = cs && cs->fix_16x9 && cs->windowaspect < cs->targetaspect;
    const eng::Vec2 size = texture_size_for(eng::Screen::width(), eng::Screen::height(), letterboxed);
    // RT only points at the texture; own_rt_ owns it when none was assigned. A second call finds
    // RT set and just resizes it.
    if (!RT) {
        own_rt_ = std::make_unique<eng::RenderTexture>(1, 1);
        RT = own_rt_.get();
    }
    RT->setSize(static_cast<int>(size.x), static_cast<int>(size.y));
    if (cam) cam->target_texture = RT;
}

void ghost_main_menu_cam::copy_main_view(bool with_rotation) {
    G* g = G::AME;
    const ::cam* cs = G::get(&G::camS);
    if (eng::Camera* main = G::get(&G::cam))
        if (cam) cam->field_of_view = main->field_of_view;
    // camTR takes the camera's local pose and TR the rig's world pose. Without with_rotation,
    // camTR keeps the local rotation it had.
    if (camTR && cs && cs->camt) {
        camTR->setLocalPosition(cs->camt->localPosition());
        if (with_rotation) camTR->setLocalRotation(cs->camt->localRotation());
    }
    if (TR && g && g->camT) {
        TR->setRotation(g->camT->rotation());
        TR->setPosition(g->camT->position());
    }
}

void ghost_main_menu_cam::show() {
    // With both timers at zero, lateUpdate takes the cross_fade branch.
    wait_start_cutscene = wait_end_cutscene = 0;
    if (BLUR) BLUR->setEnabled(false);
    if (!G::AME) {
        gameObject()->setActive(false);
        return;
    }
    copy_main_view(false);
    gameObject()->setActive(true);
    if (cam) cam->render();
    timer = 1;
    if (main_menu_ghost) main_menu_ghost->color = Color::white();
    // The style is kept as a copy, so the fade goes on in the old shot's style even if the
    // player's own value changes meanwhile.
    if (player* pl = G::get(&G::PL)) cam_main_menu_type = pl->cam_main_menu_type;
}

void ghost_main_menu_cam::set_cutscene(bool start) {
    if (BLUR) {
        BLUR->passes = blur_passes_for(eng::Screen::width());
        BLUR->setEnabled(true);
    }
    if (start) {
        copy_main_view(true);
        // The wait timers are both progress and switch: lateUpdate only tests for a value above
        // zero, so 0.01 is enough to start the blur. The other timer is cleared so that one
        // direction runs at a time.
        wait_start_cutscene = 0.01f;
        wait_end_cutscene = 0;
        if (BLUR) BLUR->strength = 0;
    } else {
        wait_start_cutscene = 0;
        wait_end_cutscene = 0.01f;
        if (BLUR) BLUR->strength = 1;
    }
    if (cam) cam->render();
    gameObject()->setActive(true);
}

void ghost_main_menu_cam::hide() {
    gameObject()->setActive(false);
    if (main_menu_ghostGO) main_menu_ghostGO->setActive(false);
}

void ghost_main_menu_cam::lateUpdate() {
    if (wait_end_cutscene > 0) blur_out();
    else if (wait_start_cutscene > 0) blur_in();
    else cross_fade();
}

void ghost_main_menu_cam::blur_out() {
    nui_special_place_cutscene* cs = G::get(&G::NUIplacecutscene);
    if (!cs || blurred_background(*cs)) {
        // From 0.01 to 1 at ten per second takes about 0.1 s, or six frames at 60 frames per
        // second.
        wait_end_cutscene = clamp01(wait_end_cutscene + 10 * uDeltaTime());
        if (BLUR) BLUR->strength = 1 - wait_end_cutscene;
        if (cs) {
            tint_backdrop(*cs, Color::lerp(cs->bgrCOLORto * 0.5f, grey, wait_end_cutscene));
            cs->shake_cam = eng::math::lerp(cs->shake_cam, 0.0f, wait_end_cutscene);
        }
        if (wait_end_cutscene < 1) return;
    } else {
        wait_end_cutscene = 1;
    }
    // Reached when the blur has run out, or at once when the running cut-scene has no blurred
    // background.
    gameObject()->setActive(false);
    if (nui* ui = G::get(&G::NUI)) ui->next_group();
    wait_end_cutscene = 0;
}

void ghost_main_menu_cam::blur_in() {
    nui_special_place_cutscene* cs = G::get(&G::NUIplacecutscene);
    if (!cs || blurred_background(*cs)) {
        wait_start_cutscene = clamp01(wait_start_cutscene + 10 * uDeltaTime());
        if (BLUR) BLUR->strength = wait_start_cutscene;
        if (cs) tint_backdrop(*cs, Color::lerp(grey, cs->bgrCOLORto * 0.5f, wait_start_cutscene));
        if (wait_start_cutscene < 1) return;
        if (cs) cs->wait_ghost_camera = false;
        gameObject()->setActive(false);
        if (road_builder* bld = G::get(&G::BLD))
            if (bld->LIGHT) bld->LIGHT->shadows = eng::LightShadows::None;
    } else {
        // cs cannot be null here, since a null one takes the branch above.
        cs->wait_ghost_camera = false;
        gameObject()->setActive(false);
    }
    wait_start_cutscene = 0;
}

void ghost_main_menu_cam::cross_fade() {
    if (main_menu_ghostGO) main_menu_ghostGO->setActive(true);
    // Scaled time is used here, unlike in the two blurs, so the fade stands still while the time
    // scale is 0.
    timer = clamp01(timer - eng::Time::deltaTime());
    G* g = G::AME;
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    if (TR && hero) {
        const Vec3 h = hero->transform()->position();
        if (cam_main_menu_type == "look_at") {
            if (pl->aim_target && hero->OBJ && hero->OBJ->aiming_point) {
                // aim_target serves as a helper: it is moved to the ghost, pointed at the hero's
                // aiming point and turned by -90 degrees, and only its rotation is copied back. TR
                // itself does not move in this style.
                pl->aim_target->setPosition(TR->position());
                pl->aim_target->lookAt(hero->OBJ->aiming_point->position());
                pl->aim_target->setRotation(pl->aim_target->rotation() * eng::Quat::euler(0, -90, 0));
                TR->setRotation(pl->aim_target->rotation());
            }
        } else if (cam_main_menu_type == "top_follow") {
            // Halfway between the hero and the road line at his x: with the hero at height 3 and
            // the line at 1, the ghost sits at 2. Without the hub both ends are the hero's
            // position.
            TR->setPosition(Vec3::lerp(h, g ? g->line_pos(h.x) : h, 0.5f));
        } else {
            TR->setPosition(h);
        }
    }
    if (main_menu_ghost) main_menu_ghost->color = {1, 1, 1, timer};
    if (timer <= 0) {
        if (main_menu_ghostGO) main_menu_ghostGO->setActive(false);
        gameObject()->setActive(false);
    }
}

ENG_KIND(ghost_main_menu_cam)
