/*
 * Sets a place down at the end of the road and slows the hero toward it. start_task finds the
 * place, gives it a stretch of road and shows it; update_task then compares the x of place and
 * bike, easing the speed limit until the hero is near enough for the finish screen or, in a place
 * event, for the entrance. The entrance sets in_place, after which update_task hands its frames to
 * the place. Without a place update_task does nothing.
 */
#include "game/tasks/task_special_place.h"

#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/place.h"
#include "game/story/s_event.h"
#include "game/story/s_event_type.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

namespace {

biker* hero() {
    player* pl = G::get(&G::PL);
    return pl ? pl->bikerS.get() : nullptr;
}

// The hero rider's "poisoned" property back to 0, when he has his ragdoll (a full rider).
void clear_poison() {
    biker* H = hero();
    if (H && H->RBS && H->PROPS) H->PROPS->SET_COUNT("poisoned", 0);
}

// The running event is a place event. Without a running event (the free ride) it is not.
bool place_event() {
    event_controller* ev = G::get(&G::EVENT);
    const s_event* cur = ev ? ev->current : nullptr;
    return cur && cur->TYPE && cur->TYPE->name == "place";
}

}  // namespace

bike* task_special_place::hero_bike() {
    player* pl = G::get(&G::PL);
    return pl ? pl->hero_bike() : nullptr;
}

void task_special_place::lay_centre_line(eng::Vec3 from, float length) {
    road_builder* BLD = G::get(&G::BLD);
    if (!BLD) return;
    for (int i = 0; i < static_cast<int>(length); ++i) BLD->spline_points.push_back(from + eng::Vec3{static_cast<float>(i), 0, 0});
}

void task_special_place::start_task() {
    in_place = false;
    if (!PLACE)
        if (pool_controller* POOL = G::get(&G::POOL))
            if (eng::GameObject* go = POOL->get(place_name)) PLACE = go->getComponent<place>();
    place* P = PLACE.get();
    if (!P) {
        // Nothing to ride to: the task keeps its slot and does nothing.
        eng::Log::warning("special place task " + name + ": no place in the pool ring \"" + place_name + "\"");
        return;
    }
    if (road_builder* BLD = G::get(&G::BLD)) {
        if (eng::Log::infoWanted()) {
            char text[96];
            std::snprintf(text, sizeof text, " at x %.1f", static_cast<double>(BLD->road_pos.x));
            eng::Log::info("special place: " + P->gameObject()->name + text);
        }
        // The place and its centre line both start at the old road_pos, so road_pos may move on
        // only after them; moved first, it would put both 100 units too far along.
        P->transform()->setPosition(BLD->road_pos);
        lay_centre_line(BLD->road_pos, place_length);
        BLD->road_pos.x += place_length;
    }
    (P->GO ? P->GO.get() : P->gameObject())->setActive(true);
    if (bike* B = hero_bike()) B->ignor_crash = true;
    clear_poison();
}

void task_special_place::update_task() {
    place* P = PLACE.get();
    if (!P) return;
    if (in_place) {
        P->update_inplace();
        return;
    }
    nui* ui = G::get(&G::NUI);
    bike* B = hero_bike();
    if (!ui || ui->cur_group.empty() || !B || !B->start_ride || !player::ride_hero_alive()) return;
    // Repeated on each frame of the approach, so poison picked up after the start is cleared too.
    clear_poison();
    const float place_x = P->transform()->position().x;
    const float hero_x = B->transform()->position().x;
    if (place_event()) {
        // With the place at x 200 this holds once the hero is past 195, and it still holds if a
        // long frame carries him beyond the place.
        if (place_x < hero_x + enter_distance) {
            // Closes the start_ride guard above, so the frames that pass while the fader darkens
            // do not ask for the entrance again.
            B->start_ride = false;
            ui->show_group("");
            // At full black the entrance is made by the special-place task active then: this one,
            // unless a ride reset has emptied the slot meanwhile.
            auto enter = [] {
                task_controller* TASK = G::get(&G::TASK);
                task* t = TASK ? TASK->active_task.get() : nullptr;
                if (task_special_place* sp = t ? t->get_task_special_place() : nullptr) sp->start_special_place_entrance();
            };
            player* pl = G::get(&G::PL);
            if (pl && pl->FADER) pl->FADER->show(enter);
            else enter();
        } else {
            set_speed_limit();
        }
        return;
    }
    // The group test keeps the finish screen from being asked for again once another group is
    // showing; those frames go on easing the speed instead.
    if (place_x < hero_x + finish_distance && ui->cur_group == "game") ui->show_group("fin_roadtrip");
    else set_speed_limit();
}

void task_special_place::set_speed_limit() {
    place* P = PLACE.get();
    bike* B = hero_bike();
    if (!P || !B) return;
    if (!(P->transform()->position().x < B->transform()->position().x + slow_zone)) return;
    // A limit of 0 or less counts as unset, so the first frame in the zone starts from prop_speed
    // and the easing has no jump. Each later frame closes a deltaTime share of the gap to 10: a
    // limit of 30 with a frame of 0.02 s becomes 29.6. The clamp makes a frame longer than a
    // second land on 10 instead of overshooting it.
    if (!(B->prop_speed_limit > 0)) B->prop_speed_limit = B->prop_speed;
    else B->prop_speed_limit = eng::math::lerp(B->prop_speed_limit, place_speed, eng::math::clamp01(eng::Time::deltaTime()));
}

void task_special_place::start_special_place_entrance() {
    bike* B = hero_bike();
    if (B) B->update_prop_speed();
    // From here update_task calls update_inplace and skips the approach, so the place has to be
    // reset and started below before the next frame reaches it.
    in_place = true;
    if (B) B->restart();
    if (nui_game* hud = G::get(&G::NUIgame)) hud->exit_tavern = true;
    if (player* pl = G::get(&G::PL)) pl->set_camera_mode("free");
    if (place* P = PLACE.get()) {
        P->reset();
        P->start_inplace();
    }
}

ENG_KIND(task_special_place)
