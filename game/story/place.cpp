#include "game/story/place.h"

#include <cstdio>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Log.h"
#include "engine/content/Registration.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/core/soundUnit.h"
#include "game/core/timed_mark.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/bike_sound_controller.h"
#include "game/player/bike_sound_scheme.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Vec3;
using eng::math::clamp;
using eng::math::clamp01;
using eng::math::lerp;

namespace {

biker* hero() {
    player* pl = G::get(&G::PL);
    return pl ? pl->bikerS.get() : nullptr;
}

bike* hero_bike() {
    player* pl = G::get(&G::PL);
    return pl ? pl->hero_bike() : nullptr;
}

// A trail's point at phase p: through its middle point when it has one, else straight.
Vec3 trail(const eng::Transform* from, const eng::Transform* mid, const eng::Transform* to, float p) {
    if (!from || !to) return from ? from->position() : (to ? to->position() : Vec3{});
    if (mid) return G::lerp3V3(from->position(), mid->position(), to->position(), p);
    return Vec3::lerp(from->position(), to->position(), p);
}

const std::vector<std::string> road_decor{"road_decor"};

s_main* story() { return G::get(&G::STORY); }

void log_arrival(const place& P, const char* what) {
    if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "place: " + P.gameObject()->name + " " + what);
}

}  // namespace

void place::reset() {
    if (player* pl = G::get(&G::PL)) pl->place_ignore_lineposfit = true;
    timer_look_at = 0;
    if (nui_game* hud = G::get(&G::NUIgame); hud && hud->shop2place) {
        timer_look_at = 0.9f;
        hud->shop2place = false;
    }
    if (road_builder* BLD = G::get(&G::BLD)) BLD->set_shadows("game");
}

void place::aim_rig() {
    G* g = G::AME;
    eng::Transform* rig = g ? g->camT.get() : nullptr;
    if (!rig) return;
    rig->lookAt(look_at_V3, Vec3::up());
    rig->rotate({0, -90, 0});
}

void place::start_inplace() {
    G* g = G::AME;
    biker* H = hero();
    if (bike* B = hero_bike(); B && hero_from) B->transform()->setPosition(hero_from->position());
    if (g && g->camT && cam_from) g->camT->setPosition(cam_from->position());
    if (H && H->OBJ && H->OBJ->aiming_point) look_at_V3 = H->OBJ->aiming_point->position();
    aim_rig();
    if (eng::Camera* c = G::get(&G::cam)) c->field_of_view = fov_from;
    if (const s_event* ev = story() ? story()->get_cur_event() : nullptr) {
        if (bike* B = hero_bike(); B && ev->hide_place_biker) B->gameObject()->setActive(false);
        if (H && H->gunS && ev->hide_place_weapon) H->gunS->gameObject()->setActive(false);
    }
    if (pool_controller* POOL = G::get(&G::POOL)) {
        if (hide_left_decor) POOL->clear_side(-1, road_decor);
        if (hide_right_decor) POOL->clear_side(1, road_decor);
    }
    nui_game* hud = G::get(&G::NUIgame);
    if (audio* A = G::get(&G::AUDIO); A && hud && hud->mainmenu_music) A->play_music(hud->mainmenu_music, false, true);
    if (s_main::logs_story()) {
        char text[48];
        std::snprintf(text, sizeof text, "arrival starts at %.2f", static_cast<double>(timer_look_at));
        log_arrival(*this, text);
    }
}

bool place::tapped() {
    const auto& touches = eng::Input::touches();
    if (!touches.empty() && touches.front().phase == eng::TouchPhase::Began) return true;
    return eng::Input::getMouseButtonDown(0);
}

void place::pose_hero() {
    bike* B = hero_bike();
    G* g = G::AME;
    if (!B || !hero_from || !hero_to || !g) return;
    const float b = clamp01(g->curves.bomb_scale.evaluate(timer_look_at));
    B->transform()->setPosition(Vec3::lerp(hero_from->position(), hero_to->position(), b));
    B->transform()->setRotation(eng::Quat::lerp(hero_from->rotation(), hero_to->rotation(), b));
}

void place::update_inplace() {
    G* g = G::AME;
    const float dt = eng::Time::deltaTime();
    const float t = timer_look_at;
    if (t >= timeline_end) {
        pose_hero();
        return;
    }
    // A tap speeds the arrival up toward 4 x, settling back to 1 x over the last part.
    if (speed_up > 1) {
        if (t <= 0.75f) speed_up = lerp(speed_up, 4, dt * 10);
        else speed_up = lerp(speed_up, 1, dt * 15);
    }
    const ::debug* DBG = G::get(&G::DBG);
    if (t > 0.1f && speed_up == 1 && (tapped() || (DBG && DBG->autoplay))) speed_up = 1.1f;

    old_timer_look_at = timer_look_at;
    timer_look_at = clamp(timer_look_at + dt * 0.5f * speed * speed_up, 0.0f, timeline_end);
    const float before = old_timer_look_at, now = timer_look_at;
    if (passed_mark(before, now, mark_hide_go) && hide_go) hide_go->setActive(false);
    bike* B = hero_bike();
    if (passed_mark(before, now, mark_start_braking)) {
        if (B) {
            if (B->ANIM) B->ANIM->play("start_braking");
            B->add_dirt = 0.7f;
            const bool biker_hidden = story() && story()->get_cur_hide_place_biker();
            if (!biker_hidden && B->BSC && B->BSC->BSC && B->BSC->BSC->engine_end) B->BSC->BSC->engine_end->play(B->transform()->position());
        }
        if (task_controller* TASK = G::get(&G::TASK); TASK && TASK->holded_task) TASK->holded_task->hold_place_task();
    }
    if (passed_mark(before, now, mark_end_braking) && B && B->ANIM) B->ANIM->play("end_braking");
    nui* ui = G::get(&G::NUI);
    if (now >= timeline_end) {
        speed_up = 1;
        // The cut-scene player plays what is queued for this place first and then shows the
        // place's screen group; without one the group shows at once.
        log_arrival(*this, "arrival done, cut-scenes next");
        if (nui_special_place_cutscene* CS = G::get(&G::NUIplacecutscene)) CS->check_cutscenes(nui_group);
        else if (ui) ui->show_group(nui_group);
    }
    if (debug || !g) return;

    const float p = g->curves.place_look_at.evaluate(now);
    look_at_V3 = trail(look_from.get(), look_mid.get(), look_to.get(), p);
    pose_hero();
    if (g->camT) g->camT->setPosition(trail(cam_from.get(), cam_mid.get(), cam_to.get(), cam_curve.evaluate(now)));
    aim_rig();
    if (eng::Camera* c = G::get(&G::cam); c && !(ui && ui->cur_group == "special_place_cutscene"))
        c->field_of_view = lerp(fov_from, fov_to, p);
}

void place::onEnable() {
    if (hide_go) hide_go->setActive(true);
    speed_up = 1;
}

void place_airport::onEnable() {
    if (plane) plane->setActive(story() && story()->get_cur_visible_plane_in_angar());
}

ENG_KIND(place)
ENG_KIND(place_taverna)
ENG_KIND(place_airport)
