/*
 * Holds a combat script at its current step until a countdown runs out, the combatants are placed,
 * the ride starts or enough road parts are counted. The progress of a wait lives in the current
 * combat (timer, helper_f1, on_road_counter), not in the action objects, so action_start has to
 * prepare it before action_update reads it. The updates run follow_step before any request for the
 * next action. Without a current combat nothing happens.
 */
#include "game/tasks/actions/wait_actions.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/world/road_builder.h"

namespace {
task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// Whether a record stands at its place: not leaving, and within 1 of the hero's x plus its
// distance. A record whose combatant is gone has nothing to wait for.
bool in_place(const task_combat::_npc& rec, const biker* hero) {
    if (rec.remove_front) return false;
    const npc* n = rec.NPC.get();
    // Tested before the hero, so a record without a combatant passes even while there is no hero.
    if (!n) return true;
    if (!hero) return false;
    const float d = rec.hold_front ? n->hold_dist : n->mid_dist;
    const float target = hero->transform()->position().x + d;
    // With the hero at x 100 and a distance of 5 the target is 105, so 104 to 106 counts as in
    // place.
    return std::abs(n->transform()->position().x - target) <= 1;
}
}  // namespace

void CA_wait::action_start(ACT_t& ACT) {
    if (task_combat* C = current()) C->timer = ACT.FLT1;
}

void CA_wait::action_update(ACT_t& /*ACT*/) {
    task_combat* C = current();
    if (!C) return;
    C->follow_step();
    C->timer -= eng::Time::deltaTime();
    // Exactly 0 still waits: FLT1 = 1 with steps of 0.25 reaches 0 on the fourth update and ends
    // on the fifth.
    if (C->timer < 0) C->next_action();
}

void CA_wait_ene_posfit::action_start(ACT_t& /*ACT*/) {
    if (task_combat* C = current()) C->helper_f1 = 0;
}

void CA_wait_ene_posfit::action_update(ACT_t& /*ACT*/) {
    task_combat* C = current();
    if (!C) return;
    C->follow_step();
    player* PL = G::get(&G::PL);
    const biker* hero = PL ? PL->bikerS.get() : nullptr;
    bool all_in_place = true;
    // An empty NPCS list leaves this true, so the wait then ends once the 0.25 s have passed.
    for (const auto& rec : C->NPCS) all_in_place = all_in_place && in_place(rec, hero);
    if (!all_in_place) {
        // One frame out of place throws away the time gathered so far; only an unbroken stretch
        // counts.
        C->helper_f1 = 0;
        return;
    }
    C->helper_f1 += eng::Time::deltaTime();
    if (C->helper_f1 > 0.25f) C->next_action();
}

void CA_wait_game_start::action_start(ACT_t& /*ACT*/) {}

void CA_wait_game_start::action_update(ACT_t& /*ACT*/) {
    task_combat* C = current();
    if (!C) return;
    road_builder* BLD = G::get(&G::BLD);
    const bool started = BLD && BLD->GAME_START;
    C->follow_step(false);
    if (started) C->next_action();
}

void CA_wait_on_road_counter::action_start(ACT_t& ACT) {
    // Without BOOL1 the earlier count carries on, so the wait can end on its first update if the
    // count is already above INT1.
    if (task_combat* C = current(); C && ACT.BOOL1) C->on_road_counter = 0;
}

void CA_wait_on_road_counter::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    C->follow_step();
    // The comparison is strict: with INT1 = 3 a count of 3 still waits and 4 ends it.
    if (C->on_road_counter > ACT.INT1) C->next_action();
}

void CA_set_on_road_counter::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    C->on_road_counter = ACT.INT1;
    C->next_action();
}

ENG_KIND(CA_wait)
ENG_KIND(CA_wait_ene_posfit)
ENG_KIND(CA_wait_game_start)
ENG_KIND(CA_wait_on_road_counter)
ENG_KIND(CA_set_on_road_counter)
