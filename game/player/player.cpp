/*
 * Runs the hero's ride: it loads and removes the hero and his bike, returns the game to the start
 * of a ride, and turns presses into bike input. ManualStart comes first, and reset_game then
 * prepares each ride. Presses arrive through player_btn, while update handles death, poison and
 * the back key, and lateUpdate follows with the camera, the hit-stop and the release of the
 * buttons. A death is armed by start_checking_hero_dead, counted down by death_timer, and ends in
 * an offer screen or in btn_back_to_bike. Other systems are reached through the hub G, and a null
 * field there skips its step.
 */
#include "game/player/player.h"
#include "game/player/seat_lane.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/debug.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/bike_sound_controller.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/broken_bike.h"
#include "game/player/cam.h"
#include "game/player/cam_collider.h"
#include "game/player/effects.h"
#include "game/player/ghost_main_menu_cam.h"
#include "game/player/screen_effects.h"
#include "game/player/shield.h"
#include "game/screens/nui_camera.h"
#include "game/world/car_turn_lights.h"
#include "game/enemies/aim_point.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/enemies/bomb.h"
#include "game/enemies/npc.h"
#include "game/story/arcade_event_info_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/player_achives_controller.h"
#include "game/ui/nui_mission_lable.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_racing.h"
#include "game/services/ad_pur_holder.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_arcade_progress_bar.h"
#include "game/ui/nui_confirm_dialog.h"
#include "game/ui/nui_control_manual.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_group.h"
#include "game/ui/nui_game.h"
#include "game/ui/nui_pl_state_controller_v2.h"
#include "game/enemies/gun_props.h"
#include "game/world/allert_marker.h"
#include "game/world/traffic_truck.h"
#include "game/world/xpos_reset.h"
#include "game/world/obj.h"
#include "game/world/phys_garbage.h"
#include "game/world/road_builder.h"
#include "game/world/theme_controller.h"

// Null without a hero and also for a hero who has no bike, so callers have to test the result.
bike* player::hero_bike() const {
    biker* h = bikerS.get();
    return h ? h->BIKE.get() : nullptr;
}

biker* player::ride_hero() {
    const player* pl = G::get(&G::PL);
    return pl ? pl->bikerS.get() : nullptr;
}

bool player::ride_hero_alive() {
    // A hero without an object or a life property counts as not alive, the same as one whose life
    // is at 0.
    const biker* h = ride_hero();
    const obj* o = h ? h->OBJ.get() : nullptr;
    return o && o->life_prop_ID && o->life_prop_ID->count > 0;
}

bike* player::ride_hero_bike() {
    const player* pl = G::get(&G::PL);
    return pl ? pl->hero_bike() : nullptr;
}

// ---- hero ----------------------------------------------------------------------------------

void player::reserve_registries() {
    // Reserving sets aside room and is no limit: a list may grow past its number, at the cost of a
    // reallocation during the ride.
    npcs.reserve(64);
    ene_objs.reserve(64);
    bikes_list.reserve(64);
    objs.reserve(256);
    road_obsts.reserve(64);
    bombs.reserve(32);
    combat_wait_list.reserve(32);
    allert_markers.reserve(64);
    phys_garbages.reserve(128);
}

void player::ManualStart() {
    reserve_registries();
    // The pooled shield and lights are looked up before the hero is loaded, so both references are
    // already set when start_biker runs.
    if (pool_controller* pool = G::get(&G::POOL)) {
        if (eng::GameObject* s = pool->get("shield")) SHIELD = s->getComponent<shield>();
        if (eng::GameObject* l = pool->get("car_turn_lights")) CAR_LIGHTS = l->getComponent<car_turn_lights>();
    }
    for (const auto& ap : {gun_aim_point, bomb_aim_point, jump_aim_point})
        if (ap) ap->prepare();
    eng::Input::setTouchAsMouse(true);
    load_hero();
    if (ghost_main_menu_camS) ghost_main_menu_camS->manualStart();
}

void player::load_hero() {
    game_state* gs = G::get(&G::GSTATE);
    // Without a game state the prefab is null, and the overload below then returns without
    // touching bikerS.
    load_hero(gs ? gs->cur_biker.get() : nullptr);
}

void player::load_hero(eng::GameObject* prefab) {
    if (!prefab) return;
    eng::GameObject* copy = gameObject()->world()->instantiate(prefab);
    copy->name = prefab->name;
    bikerS = copy->getComponent<biker>();
    if (!bikerS) return;
    // TR and BIKE_prefab are filled in before start_biker, so that they are there when it runs.
    // The life maximum comes last, because recalculate_hero_max_life does nothing until the hero
    // has OBJ, RBS and a life property.
    bikerS->TR = copy->transform();
    game_state* gs = G::get(&G::GSTATE);
    bikerS->BIKE_prefab = gs ? gs->cur_bike : eng::Ref<eng::GameObject>();
    bikerS->start_biker();
    recalculate_hero_max_life();
}

void player::recalculate_hero_max_life() {
    biker* h = bikerS.get();
    if (!h || !h->OBJ || !h->RBS || !h->OBJ->life_prop_ID) return;
    game_state* gs = G::get(&G::GSTATE);
    // The perk value is rounded to a whole number. Under the default rounding mode a half goes to
    // the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Without a game state the value is 1.
    const float n = std::nearbyint(gs ? gs->get_player_perks_val("life") : 1.0f);
    properties::CHANGE_MAX_COUNT(h->OBJ->life_prop_ID, n);
    properties::SET_MAX_COUNT(h->OBJ->life_prop_ID);
}

void player::reload_hero() {
    destroy_hero();
    load_hero();
}

void player::destroy_hero() {
    biker* h = bikerS.get();
    if (!h) return;  // no hero: nothing to destroy
    if (bike* b = h->BIKE.get()) {
        b->clear_backbiker();
        // A hero on a borrowed bike is first put back on his own, so that the destroy below takes
        // his bike and not the one belonging to another rider.
        if (b->OWNER.get() != h)
            if (pool_controller* pool = G::get(&G::POOL))
                if (bike* own = pool->get_hero_bike()) h->assign_bike_exept_old_clone_props(own);
    }
    eng::World* w = gameObject()->world();
    // BIKE is read again because the swap above can change it, and the bike goes before the hero
    // because it is reached through him.
    if (h->BIKE) w->destroy(h->BIKE->gameObject());
    w->destroy(h->gameObject());
}

void player::change_biker(eng::GameObject* prefab) {
    game_state* gs = G::get(&G::GSTATE);
    // Choosing the current biker again does nothing, so the hero is not rebuilt needlessly.
    if (!gs || prefab == gs->cur_biker.get()) return;
    destroy_hero();
    // cur_biker has to change before load_hero, which reads the prefab from there. A null prefab
    // removes the hero and loads no new one.
    gs->cur_biker = prefab;
    load_hero();
}

void player::disable_components_new_obj(eng::GameObject* GO, bool enable_props) {
    // Makes an object passive without deactivating it: its biker, bike and xpos_reset components
    // are switched off one by one, each only if present. The biker's links to RBS and BIKE are
    // cleared too, so the disabled component no longer refers to them.
    if (!GO) return;
    if (biker* b = GO->getComponent<biker>()) {
        b->RBS = nullptr;
        b->BIKE = nullptr;
        b->setEnabled(false);
    }
    if (bike* b = GO->getComponent<bike>()) b->setEnabled(false);
    if (xpos_reset* x = GO->getComponent<xpos_reset>()) x->setEnabled(false);
    if (enable_props)
        if (properties* p = GO->getComponent<properties>()) p->load();
    if (GO->getComponent<gun_props>())
        if (eng::Transform* first = GO->transform()->child(0)) first->gameObject()->setActive(false);
}

void player::add_pl_state_controller(nui_pl_state_controller_v2* label) {
    // There is no check for duplicates: a label added twice is refreshed twice by
    // update_pl_state_controller.
    if (label) pl_states.push_back(eng::Ref<nui_pl_state_controller_v2>(label));
}

void player::update_pl_state_controller() {
    // Null entries are skipped but stay in the list.
    for (auto& r : pl_states)
        if (r) r->UpdateTXT();
}

int player::get_gun_lvl() {
    // The level starts at 1, which is also the result without a hero or his properties. Counts of
    // 2, 1, 1 and 0 give level 5.
    float sum = 1;
    biker* h = bikerS.get();
    if (h && h->PROPS)
        for (const char* n : {"gun_accuracy", "gun_convenience", "gun_timer", "gun_attempts"})
            if (property* p = h->PROPS->GET_ID(n)) sum += p->count;  // a missing one counts 0
    return static_cast<int>(std::nearbyint(sum));
}

// ---- the ride reset -------------------------------------------------------------------------

void player::reset_game(const std::string& /*reason*/, bool forece_straight) {
    // Puts the ride back to its start in a fixed order: effects and screens are cleared first,
    // then the hero returns to his own bike, the pool and the road are reset, and at the end the
    // bike is restarted and the passenger seated again. forece_straight is handed on to the road
    // builder.
    G* g = G::AME;
    nitro_hit_culldown = 0;
    if (g) g->clear_effects();
    if (game_state* gs = G::get(&G::GSTATE)) gs->clear_arcade();
    if (fin_roadtrip* fin = G::get(&G::FINRT)) fin->reset_statlines();
    if (nui_mission_lable* label = G::get(&G::MISLABLE))
        if (label->GO) label->GO->setActive(false);
    if (nui_controller* C = G::get(&G::NUIcontroller))
        if (C->arcadePB) C->arcadePB->reset();
    if (road_builder* bld = G::get(&G::BLD))
        if (traffic_truck* truck = bld->truck.get(); truck && truck->shown()) {
            // The loot is cleared while the truck is still shown, before its object is switched
            // off.
            truck->clear_top_loot();
            truck->gameObject()->setActive(false);
        }
    if (effects* ef = G::get(&G::EF))
        if (ef->BB) ef->BB->gameObject()->setActive(false);
    if (arcade_event_info_controller* info = G::get(&G::ARCADE_EV_CONTROLLER)) info->ManualReset();
    if (speedPS) speedPS->emission.rateOverTime = 0;
    speed_phase = 0;
    Zoff = 0;
    if (cam* c = G::get(&G::camS)) {
        c->cam_ang_x = 0;
        c->cam_shake = 0;
        if (c->cam_joint) c->cam_joint->setLocalEulerAngles({0, 0, 0});
        if (c->CAMCOL) c->CAMCOL->setEnabled(true);
    }
    // player_btn swaps left and right while this is set, so a new ride begins with the normal
    // sides.
    reverse_ride_mode = false;
    manual_fov = false;
    if (nui_controller* ui = G::get(&G::NUIcontroller))
        if (ui->CONTROL_MANUAL) ui->CONTROL_MANUAL->gameObject()->setActive(false);
    if (nuiGAME) nuiGAME->enable_holdable(true);
    if (nuiGAME && nuiGAME->ENE_GUN_AIMING) nuiGAME->ENE_GUN_AIMING->gameObject()->setActive(false);
    place_ignore_lineposfit = false;
    // Gives autoplay its direct return to the bike again, since death_timer allows that only while
    // this is false.
    extralife_used = false;
    // A countdown left over from the last ride could otherwise run on into the new one and open
    // the offer screen.
    if (gg_dead_timer > 0) {
        gg_dead_timer = 0;
        eng::Time::setTimeScale(1);
    }
    if (PAC) {
        PAC->close_call = PAC->close_call_culldown = PAC->close_call_greater_culldown = 0;
        PAC->close_call_greater = 0;
        PAC->jump_greater = 0;
        PAC->jump_greater_culldown = 0;
        PAC->jump_lander = 0;
        PAC->back_wheel = 0;
        PAC->ride_close_calls = 0;
        PAC->ride_skulls = 0;
    }
    biker* h = bikerS.get();
    eng::Ref<biker> passenger;
    if (h) {
        h->gameObject()->setActive(true);
        // A new ride starts on the hero's own bike. A bike he captured goes back to its rider
        // below, and a bike claimed by its rider would leave the hero unable to ride off.
        if (bike* b = h->BIKE.get(); b && b->OWNER.get() != h)
            if (pool_controller* pool = G::get(&G::POOL))
                if (bike* own = pool->get_hero_bike()) h->assign_bike_exept_old_clone_props(own);
        // BIKE is read anew because the swap above may have replaced it, so the passenger
        // remembered here is the one on the bike the hero now has.
        if (bike* b = h->BIKE.get()) {
            if (b->BSC) b->BSC->reset();
            // Kept in a local reference because the hero's KILL and the pool's clear come before
            // the point where the passenger is seated again.
            passenger = b->BACKBIKER;
            b->gameObject()->setActive(true);
            h->KILL();
            b->autopilot = false;
            b->ignor_crash = false;
            b->transform()->setPosition({0, 0, 0});
            b->prop_speed_limit = 0;
        }
        if (h->RBS && h->PROPS) {
            h->PROPS->SET_COUNT("poisoned", 0);
            // The horizon is set to 0 directly. Left to control_player_poisoned, a full value of 1
            // would take 2.5 s to fade, visible at the start of the new ride.
            if (theme_controller* tc = G::get(&G::THEME)) tc->horizon_poisoned = 0;
        }
        h->transform()->setPosition({0, 0, 0});
        if (h->PROPS) {
            h->PROPS->SET_COUNT("poisoned", 0);
            h->PROPS->SET_COUNT("bombs", 0);
            h->PROPS->SET_COUNT("gun_bullets", 0);
        }
    }
    if (task_controller* tc = G::get(&G::TASK)) tc->clear_slots();
    if (ghost_main_menu_camS) ghost_main_menu_camS->hide();
    set_camera_mode("game");
    if (pool_controller* pool = G::get(&G::POOL)) {
        // The pool is cleared before the road builder's reset further down, so anything that reset
        // takes from the pool is not swept away again.
        pool->clear();
        pool->bikes_to_owners();
    }
    if (nui* ui = G::get(&G::NUI)) ui->clear();
    if (theme_controller* tc = G::get(&G::THEME)) tc->reset_atm();
    if (road_builder* bld = G::get(&G::BLD)) bld->reset(forece_straight);
    // The hero is fetched again, as the resets in between may have changed bikerS.
    h = bikerS.get();
    if (h) {
        if (h->OBJ && h->OBJ->life_prop_ID) {
            h->OBJ->life_prop_ID->clear_increase();
            h->OBJ->set_max_life();
        }
        if (bike* b = h->BIKE.get()) {
            h->transform()->setPosition({0, 0, 0});
            b->transform()->setPosition({0, 0, 0});
            b->restart();
            // A borrowed bike (after a capture jump) is taken out of its owner's hierarchy.
            if (b->OWNER.get() != h) {
                b->transform()->setParent(nullptr, true);
                b->gameObject()->setActive(true);
            }
        }
    }
    h = bikerS.get();
    // Seating waits until the pool is cleared and the bike restarted, so that neither step
    // disturbs it. The reference is null when the hero rode alone, and then nothing happens.
    if (passenger && h && h->BIKE) {
        passenger->gameObject()->setActive(true);
        passenger->to_backbike(true, h->BIKE.get());
    }
    if (audio* au = G::get(&G::AUDIO)) au->set_AimMusic(1);
    if (cam* c = G::get(&G::camS)) c->update_backgroundT(true);
    if (theme_controller* tc = G::get(&G::THEME)) tc->set_water(true);
    // Last: what the previous ride (or, before the first, the start-up) freed goes back to the system.
    eng::releaseFreedMemory();
}

// ---- bike buttons ---------------------------------------------------------------------------

namespace {
// A race's countdown holds the hero's bike until "go": a press before must not set it off.
bool race_countdown_holds() {
    // If the task controller, the held task or its race is missing, nothing holds the bike and a
    // press may start it.
    task_controller* tc = G::get(&G::TASK);
    task* held = tc ? tc->holded_task.get() : nullptr;
    const task_racing* race = held ? held->get_task_racing() : nullptr;
    return race && race->holds_start();
}
}  // namespace

void player::player_btn(float side) {
    // The sign of side picks the button and its size is the strength, so -0.4 presses the left one
    // at 0.4. A side of 0 presses neither.
    const float a = reverse_ride_mode ? -side : side;
    bike* b = hero_bike();
    if (a < 0) {
        if (b) b->btn_left = -a;
        // button_grace lowers this once per frame. A press sets 2 and that frame leaves 1; a frame
        // without a press leaves 0, and only a second one clears hold_left_btn. One missed frame
        // therefore does not break a hold.
        hold_left_btn_i = 2;
        // Counts calls, not frames, so two touches on the same half add two. The count stops at
        // 10.
        if (hold_left_btn < 10) ++hold_left_btn;
    }
    if (a > 0) {
        if (b) b->btn_right = a;
        hold_right_btn_i = 2;
        if (hold_right_btn < 10) ++hold_right_btn;
    }
    // The first press sets a waiting bike off. The body has to be kinematic, that is, moved by
    // code and not by the physics simulation, so a press cannot start a bike that is tumbling.
    if (b && !b->start_ride && b->bike_RB && b->bike_RB->isKinematic() && (b->btn_left > 0 || b->btn_right > 0) &&
        !race_countdown_holds()) {
        b->start_ride = true;
        biker* h = bikerS.get();
        const bool alive = h && h->OBJ && h->OBJ->life_prop_ID && h->OBJ->life_prop_ID->count > 0;
        if (alive && nuiGAME && nuiGAME->exit_tavern) nuiGAME->exit_tavern = false;
    }
}

void player::button_grace() {
    // Called from lateUpdate, after the presses of the frame have come in, so a button that is
    // still held has just been set back to 2.
    if (hold_left_btn_i != 0) --hold_left_btn_i;
    else hold_left_btn = 0;
    if (hold_right_btn_i != 0) --hold_right_btn_i;
    else hold_right_btn = 0;
}

// ---- per frame -----------------------------------------------------------------------------

void player::start_checking_hero_dead() {
    // A countdown already running is left alone, so repeated calls for the same fall do not push
    // the half second back.
    if (gg_dead_timer <= 0) gg_dead_timer = 0.5f;
}

void player::death_timer() {
    if (gg_dead_timer <= 0) return;
    nui* ui = G::get(&G::NUI);
    const bool fin_screen = ui && ui->is_curgroup_fin_rt();
    // The countdown uses real time, so it also runs while the game is slowed or frozen, but it
    // stands still while the road trip's final screen is up.
    if (!fin_screen) gg_dead_timer -= eng::Time::unscaledDeltaTime();
    bike* b = hero_bike();
    // A bike whose body is kinematic again is back under control, so the death is called off and
    // no offer appears.
    if (b && b->bike_RB && b->bike_RB->isKinematic()) {
        gg_dead_timer = 0;
        return;
    }
    // This can only happen once per countdown, because the next frame leaves at the first line
    // with the timer at or below 0.
    if (gg_dead_timer <= 0) {
        debug* dbg = G::get(&G::DBG);
        // Autoplay goes straight back to the bike; it does not spend the extra life, so only an
        // offer screen that grants it brings the offer back.
        if (dbg && dbg->autoplay && !extralife_used) btn_back_to_bike();
        else delay_check_gg_dead();
    } else if (ui && !ui->cur_group.empty() && !fin_screen) {
        ui->show_group("");
    }
}

void player::delay_check_gg_dead() {
    nui* ui = G::get(&G::NUI);
    if (!ui) return;
    biker* h = bikerS.get();
    // Waits for nothing itself, as death_timer has already done so. It only picks the screen: one
    // for a hero with life left, the other for one at 0 or without a life property.
    const bool has_life = h && h->OBJ && h->OBJ->life_prop_ID && h->OBJ->life_prop_ID->count > 0;
    ui->show_group(has_life ? "back_to_bike" : "back_to_bike_ads");
}

void player::btn_back_to_bike() {
    biker* h = bikerS.get();
    if (!h) return;
    // Life is refilled only when it has run out; a hero who fell with some left keeps what he has.
    if (h->OBJ && h->OBJ->life_prop_ID && h->OBJ->life_prop_ID->count <= 0) h->OBJ->set_max_life();
    if (cam* c = G::get(&G::camS)) c->cam_shake = 0;
    // The road obstacles right around him go back to the pool before he is seated (the seat keeps
    // his x), so the seat's lane is chosen on the road as he will ride it.
    if (pool_controller* pool = G::get(&G::POOL)) {
        const float x = h->transform()->position().x;
        // The range reaches further back than ahead: for a hero at x = 100 it covers 90 to 105.
        pool->clear_range(x - 10, x + 5, seat_lane::pooled_obstacles());
    }
    bike* b = h->BIKE.get();
    // The restart precedes the start_ride and speed settings below, so it cannot undo them.
    if (b) b->restart();
    update_pl_state_controller();
    if (h->OBJ) h->OBJ->set_max_culldown(false);
    if (nui* ui = G::get(&G::NUI)) ui->show_group("game");
    // The camera is placed right away, without waiting for the next lateUpdate, because the
    // restart may have moved the bike.
    placing_camera();
    if (b) b->start_ride = true;  // rides on without a touch
    // A strictly timed task cannot wait for the bike to accelerate from its restart speed.
    if (task_controller* tc = G::get(&G::TASK); tc && b && b->OBJ) {
        const task* a = tc->active_task.get();
        // In this block h is the held task and hides the biker of the same name. Either task being
        // strict is enough to give the bike its speed of 10 along x.
        const task* h = tc->holded_task.get();
        if ((a && a->strict_start_end) || (h && h->strict_start_end)) b->OBJ->veloc.x = 10;
    }
    if (screen_effects* fx = G::get(&G::SCREENFX)) fx->show_se("se_back_to_bike");
}

// ---- hit-stop ------------------------------------------------------------------------------

void player::set_hit_culldown(float culldown, float pre_culldown, float shake_force, float time_scale) {
    // The latest hit decides the time scale, but the longer cool-down wins and keeps its own shake
    // force. With 0.5 left, a new hit of 0.3 changes only the time scale, and the pre-delay if its
    // own is longer.
    nitro_hit_time_scale = time_scale;
    nitro_hit_pre_culldown = std::max(nitro_hit_pre_culldown, pre_culldown);
    if (culldown > nitro_hit_culldown) {
        nitro_hit_culldown = culldown;
        nitro_hit_culldown_shake_force = shake_force;
    }
    if (screen_effects* fx = G::get(&G::SCREENFX)) fx->show_se(time_scale > 0 ? "se_shoot_kill_ene" : "se_nitro_hit");
}

// Runs on real time: the pre-delay first (nothing else in its frames), then the cool-down, which
// freezes or slows the game and shakes the rig until it has run out.
void player::hit_stop_step() {
    // Scaled time would be 0 during a full freeze, and the freeze would never end.
    const float udt = eng::Time::unscaledDeltaTime();
    if (nitro_hit_pre_culldown > 0) {
        // The pre-delay drops by 3 per second, so a value of 0.3 lasts 0.1 s.
        nitro_hit_pre_culldown = std::max(nitro_hit_pre_culldown - 3 * udt, 0.0f);
        return;
    }
    if (nitro_hit_culldown <= 0) return;
    // A slow-down runs out more slowly than a freeze: a cool-down of 1 lasts about 0.57 s at 1.75
    // and 0.33 s at 3.
    const float rate = nitro_hit_time_scale > 0 ? 1.75f : 3.0f;
    nitro_hit_culldown = std::max(nitro_hit_culldown - rate * udt, 0.0f);
    // The exact comparison works because std::max returns precisely 0 once the time is used up.
    // This is the one frame that sets the time scale back to 1.
    if (nitro_hit_culldown == 0) {
        eng::Time::setTimeScale(1);
        return;
    }
    // nitro_hit_time_scale acts only as a switch here. The actual slow-down comes from the curve,
    // read at the cool-down still left, so it is walked from high values towards 0.
    eng::Time::setTimeScale(nitro_hit_time_scale > 0 ? nitro_hit_time_curve.evaluate(nitro_hit_culldown) : 0.0f);
    if (eng::Transform* rig = G::get(&G::camT)) {
        const float f = nitro_hit_culldown_shake_force;
        const float r1 = eng::Random::range(-f, f);
        const float r2 = eng::Random::range(-f, f);
        const float r3 = eng::Random::range(-f, f);
        // The offset is added to the rig after lateUpdate has placed the camera, so it is not
        // overwritten in the same frame. A force of 1 moves each axis by at most 0.2.
        rig->setPosition(rig->position() + eng::Vec3{r1, r2, r3} * 0.2f);
    }
}

void player::biker_hit_action(obj* o) {
    biker* b = o ? o->gameObject()->getComponent<biker>() : nullptr;
    bike* B = b ? b->BIKE.get() : nullptr;
    // Only a bike still under control is knocked loose; one already moved by physics, or an object
    // that is no biker, is left alone.
    if (!B || !B->bike_RB || !B->bike_RB->isKinematic()) return;
    B->set_uncontol_bike(1.5f);
    if (B->OBJ) B->OBJ->veloc.z += eng::Random::range(-5.0f, 5.0f);
}

// ---- poisoned horizon ----------------------------------------------------------------------

void player::control_player_poisoned() {
    theme_controller* tc = G::get(&G::THEME);
    // Runs only once something else has raised the horizon above 0; a poison count alone does not
    // start it.
    if (!tc || tc->horizon_poisoned <= 0) return;
    const float dt = eng::Time::deltaTime();
    biker* h = bikerS.get();
    property* poison = h && h->RBS && h->PROPS ? h->PROPS->GET_ID("poisoned") : nullptr;
    const bool rising = poison && poison->count > 0;
    if (rising) h->PROPS->CHANGE_COUNT(poison, -0.075f * dt);
    // Rises while poison is left and falls afterwards, by 0.4 per second either way, so a full
    // change takes 2.5 s. The frame that reaches 0 still calls set_horizon, and the next one
    // leaves early.
    tc->horizon_poisoned = eng::math::clamp01(tc->horizon_poisoned + (rising ? 0.4f : -0.4f) * dt);
    tc->set_horizon();
}

void player::back_key() {
    if (!eng::Input::backPressed()) return;
    ad_pur_holder* ads = G::get(&G::ADPUR);
    if (ads && ads->GO && ads->GO->activeSelf()) return;  // an advertisement is showing
    nui* ui = G::get(&G::NUI);
    if (!ui) return;
    nui_confirm_dialog* confirm = G::get(&G::CONFIRM);
    message* msg = G::get(&G::MESSAGE);
    // The message window is away when it is not shown or is parked off screen for its return.
    const bool message_away = !msg || !msg->GO || !msg->GO->activeSelf() || msg->pos_to_zero >= 1;
    // The group object counts only while a group name is set; otherwise both group branches below
    // are skipped.
    nui_group* group = ui->cur_group.empty() ? nullptr : ui->cur_group_S.get();
    // From here the first matching case wins, so one press does one thing. A held game does not
    // open the pause screen and goes on to the later cases.
    if (ui->cur_group == "game" && !(nuiGAME && nuiGAME->is_holded())) {
        ui->show_group("pause");
    } else if (confirm && confirm->GO && confirm->GO->activeSelf()) {
        // Tested before the group's own back rules, so the press closes the open dialog and does
        // not leave the group beneath it.
        ui->remove_group("confirm_dialog");
        if (audio* au = G::get(&G::AUDIO)) au->click();
    } else if (group && group->back_btn_to_last_group) {
        ui->previous_group();
    } else if (group && group->back_btn_to_exit_game && message_away) {
        if (confirm) confirm->show_exit_game_confirm();
    } else if (ui->cur_group == "shop" && message_away) {
        if (audio* au = G::get(&G::AUDIO)) au->click();
        if (nui_controller* c = G::get(&G::NUIcontroller)) c->press_exit_shop();
    } else if ((ui->cur_group == "camera" || ui->cur_group == "camera_manual") && message_away) {
        // Photo mode leaves as its back button does, while that button is shown (a shot hides it,
        // and the photo tutorial's steps speak through the message window).
        nui_camera* photo = G::get(&G::CAMERA);
        // activeInHierarchy is also false when a parent of the button is hidden, so the key does
        // nothing whenever the button cannot be seen.
        if (photo && photo->backBTN && photo->backBTN->activeInHierarchy()) {
            if (audio* au = G::get(&G::AUDIO)) au->click();
            photo->back2game();
        }
    }
}

void player::update() {
    death_timer();
    control_player_poisoned();
    back_key();
    if (biker* hostage = falling_biker.get()) hostage->control_hero_catching();
}

void player::lateUpdate() {
    // The camera comes first because the hit-stop shakes the rig from where it was placed. Without
    // a hero it is not placed, but the hit-stop still runs, so the time scale can return to 1.
    if (bikerS) placing_camera();
    hit_stop_step();
    button_grace();
}

ENG_KIND(player)
