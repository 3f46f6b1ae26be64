/*
 * Turns a record's STR1 into a bike or a rider, changes it and advances the script in the same
 * call. Autopilot, riding and crash immunity share rider_control_target, which also accepts the
 * hero. The life action goes straight to the living riders, and the bike swap uses the combat's
 * own search because it takes dead combatants too. A failed lookup costs only the effect, since
 * next_action is called either way.
 */
#include "game/tasks/actions/rider_control_actions.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/world/obj.h"

namespace {
using ACT_t = combat_actions::ACT_t;

task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// The first record named `name` whose combatant rides and lives.
biker* living_rider(task_combat& C, const std::string& name) {
    // A dead or riderless record does not end the search, so a later living namesake can still be
    // the target.
    for (auto& rec : C.NPCS)
        if (rec.name == name && rec.NPC && rec.NPC->BIKER && task_combat::alive(rec)) return rec.NPC->BIKER.get();
    return nullptr;
}
}  // namespace

bike* rider_control_target(task_combat& C, const std::string& name, bool with_hero) {
    if (name == "hero") {
        // The name "hero" is reserved: without with_hero, or without a player, the result is null
        // and the records are not searched, even if one carries that name.
        player* PL = G::get(&G::PL);
        return with_hero && PL ? PL->hero_bike() : nullptr;
    }
    biker* rider = living_rider(C, name);
    // A living rider may have no bike at the moment; callers therefore have to check for null.
    return rider ? rider->BIKE.get() : nullptr;
}

void CA_set_autopilot::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (bike* B = rider_control_target(*C, ACT.STR1)) {
        // Switching off clears this one flag and leaves start_ride alone, so stopping the bike
        // takes a CA_start_ride record of its own.
        if (ACT.BOOL1) B->start_autopilot(ACT.BOOL2, ACT.BOOL3);
        else B->autopilot = false;
    }
    C->next_action();
}

void CA_start_ride::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (bike* B = rider_control_target(*C, ACT.STR1)) B->start_ride = ACT.BOOL1;
    C->next_action();
}

void CA_ignor_crash::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (bike* B = rider_control_target(*C, ACT.STR1)) B->ignor_crash = ACT.BOOL1;
    C->next_action();
}

void CA_assign_bike::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    // The first record of the name, living or not; one without a rider has no bike to swap.
    task_combat::_npc* rec = C->find_npc(ACT.STR1, false);
    biker* rider = rec && rec->NPC ? rec->NPC->BIKER.get() : nullptr;
    pool_controller* POOL = G::get(&G::POOL);
    // A missing pool ends in the warning branch too, although its text names only the rider and
    // the template.
    if (rider && ACT.GO1 && POOL) {
        eng::GameObject* go = POOL->get(ACT.GO1.get());
        bike* fresh = go ? go->getComponentInChildren<bike>(true) : nullptr;
        // A pooled object without a bike in it is switched off again and the rider keeps his old
        // bike. If the pool returns nothing, the swap is dropped without a warning.
        if (fresh) rider->assign_bike_exept_old_clone_props(fresh);
        else if (go) go->setActive(false);
    } else {
        eng::Log::warning("combat " + C->name + ": no rider named \"" + ACT.STR1 + "\" or no bike template to seat it on; the script goes on");
    }
    C->next_action();
}

void CA_set_life::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    // Searches the records directly, so "hero" has no special meaning here and the hero's own life
    // is not reached through that name.
    if (biker* rider = living_rider(*C, ACT.STR1); rider && rider->OBJ) {
        rider->OBJ->change_and_set_max_life(static_cast<float>(ACT.INT1));
        rider->OBJ->set_max_life();
    }
    C->next_action();
}

ENG_KIND(CA_set_autopilot)
ENG_KIND(CA_start_ride)
ENG_KIND(CA_ignor_crash)
ENG_KIND(CA_assign_bike)
ENG_KIND(CA_set_life)
