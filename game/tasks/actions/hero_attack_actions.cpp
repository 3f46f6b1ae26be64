/*
 * Drives the hero's turns frame by frame: the shared update keeps the combatants following,
 * retries the placement until it succeeds, then polls for the end of the turn. The kinds supply
 * their own aim point, distances and extra end condition, while the base class owns the sequence.
 * Progress lives in the combat's helper_f1 and not in the action object, so the start has to run
 * before the first update of a turn.
 */
#include "game/tasks/actions/hero_attack_actions.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "game/tasks/actions/enemy_entry_actions.h"
#include "game/core/G.h"
#include "game/core/properties.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/world/obj.h"

namespace {
task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }


// A hero without a property list or without the "bombs" entry counts as holding none, so his bomb
// turn is skipped just as with a count of 0.
float bombs_held(const biker& H) {
    const property* p = H.PROPS ? H.PROPS->GET_ID("bombs") : nullptr;
    return p ? p->count : 0;
}
}  // namespace

void hero_attack_action::action_start(ACT_t& /*ACT*/) {
    // A 1 left over from an earlier turn would make the update skip the placement and end this
    // turn as soon as the aim point is off.
    if (task_combat* C = current()) C->helper_f1 = 0;
}

void hero_attack_action::action_update(ACT_t& /*ACT*/) {
    task_combat* C = current();
    player* PL = G::get(&G::PL);
    if (!C || !PL) return;
    C->follow_step();
    if (C->helper_f1 > 0) {
        // Both parts must hold in the same frame: a bomb turn with the aim point already off still
        // waits while a bomb is in play.
        if (!PL->on_scene_aim && rest_is_over(*PL)) C->next_action();
        return;
    }
    // A refused placement leaves helper_f1 at 0, so the next update tries again; there is no time
    // limit.
    if (try_place(*C, *PL)) C->helper_f1 = 1;
}

bool hero_attack_action::try_place(task_combat& C, player& PL) const {
    biker* H = PL.bikerS.get();
    const bike* B = H ? H->BIKE.get() : nullptr;
    aim_point* ap = point_of(PL);
    G* g = G::AME;
    if (!B || !ap || !g) return false;
    const float hero_x = H->transform()->position().x;
    if (!combatants_in_place(C, hero_x) || !B->bike_RB || !B->bike_RB->isKinematic()) return false;
    // With the hero at x 100 the gun gives x 130 and tests 124 against 136; the capture jump gives
    // 140 and tests 134 against 143.
    const float x = hero_x + place_ahead();
    // Only the two test points count: a hump between them that comes back down is no obstacle.
    if (std::abs(g->line_normal(x - 6, x + level_test_ahead())) >= 0.1f) return false;
    // Put there first: switching it on starts the aiming from where it stands.
    ap->transform()->setPosition(g->line_pos(x));
    ap->gameObject()->setActive(true);
    ap->clear_roadpool_around();
    return true;
}

aim_point* CA_pl_gun_attack::point_of(player& PL) const { return PL.gun_aim_point.get(); }

void CA_pl_bomb_attack::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    player* PL = G::get(&G::PL);
    const biker* H = PL ? PL->bikerS.get() : nullptr;
    // The base start is called explicitly because this override replaces it, and helper_f1 still
    // needs its reset.
    if (H && bombs_held(*H) > 0) hero_attack_action::action_start(ACT);
    else C->next_action();
}

aim_point* CA_pl_bomb_attack::point_of(player& PL) const { return PL.bomb_aim_point.get(); }

// Null entries in the registry are passed over, so a list holding nothing else counts as empty.
bool CA_pl_bomb_attack::rest_is_over(player& PL) const {
    // The registry holds every bomb in play, the hero's and the enemies'.
    for (const auto& b : PL.bombs)
        if (b) return false;
    return true;
}

aim_point* CA_pl_capture_attack::point_of(player& PL) const { return PL.jump_aim_point.get(); }

bool CA_pl_capture_attack::rest_is_over(player& PL) const {
    const biker* H = PL.bikerS.get();
    // A missing hero counts as finished, so the turn cannot wait forever for a jump nobody makes.
    return !H || !H->try2capture;
}

ENG_KIND(CA_pl_gun_attack)
ENG_KIND(CA_pl_bomb_attack)
ENG_KIND(CA_pl_capture_attack)
