/*
 * Decides whether a jump or a repetition takes place. A table first settles whether the asking
 * kind tests the value at all, then a switch evaluates it against the combat's records and
 * counters, the hero's bike or a random draw. The combat is only read, so the caller acts on the
 * answer itself. Links that are missing on the way to a life property or a bike make their test
 * fail instead of stopping the script.
 */
#include "game/tasks/actions/repit_condition.h"

#include <algorithm>

#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"

namespace {
using repit_type = task_combat::repit_type;

// Which kinds test each value, in the order of repit_type.
struct tested_by {
    bool goto_phase, goto_phase_name, repit;
};
// The row position is the enum value, so a new repit_type needs its row at the same place; a row
// out of order would silently apply another value's permissions.
constexpr tested_by kTestedBy[] = {
    {true, true, true},     // npcs_alive
    {true, true, true},     // npc_alive
    {true, true, false},    // npc_life_less
    {true, true, true},     // npc_life_more
    {true, true, true},     // always
    {false, false, true},   // item_catched
    {false, false, true},   // have_nitro
    {true, true, false},    // no_npcs
    {true, true, true},     // on_road_less_counter
    {true, true, true},     // on_road_more_counter
    {false, false, true},   // challange_exist
    {false, true, false},   // npcs_count_less
    {false, true, false},   // npcs_count_more
    {false, true, false},   // rnd_50x50
};
// Catches a missing or surplus row as long as rnd_50x50 stays the last value: 14 rows against 13 +
// 1. It cannot notice two rows that were swapped.
static_assert(std::size(kTestedBy) == static_cast<size_t>(repit_type::rnd_50x50) + 1);

bool tests(flow_asker asker, repit_type t) {
    const auto i = static_cast<size_t>(t);
    // Guards the table access. A negative value turns into a huge size_t in the cast and is
    // refused here as well.
    if (i >= std::size(kTestedBy)) return false;
    switch (asker) {
        case flow_asker::goto_phase: return kTestedBy[i].goto_phase;
        case flow_asker::goto_phase_name: return kTestedBy[i].goto_phase_name;
        case flow_asker::repit: return kTestedBy[i].repit;
    }
    return false;
}

// The life property of a record's living object, or null when the record lacks any link.
const property* life_of(const task_combat::_npc& rec) {
    const npc* n = rec.NPC.get();
    const obj* o = n ? n->OBJ.get() : nullptr;
    return o ? o->life_prop_ID : nullptr;
}

int record_count(const task_combat& C) { return static_cast<int>(C.NPCS.size()); }

// Any missing link from the player to the nitro property reads as no nitro.
bool hero_has_nitro() {
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    bike* B = hero ? hero->BIKE.get() : nullptr;
    return B && B->prop_nitro_ID && B->prop_nitro_ID->count > 0;
}

// Without a template, any take counts; with one, a take of an item box of its name.
bool item_caught(const task_combat& C, const eng::GameObject* GO1) {
    if (!GO1) return !C.catched_items.empty();
    return std::find(C.catched_items.begin(), C.catched_items.end(), GO1->name) != C.catched_items.end();
}
}  // namespace

bool repit_condition_holds(flow_asker asker, const task_combat::combat_action& ACT, const task_combat& C) {
    const repit_type t = ACT.REPIT_TYPE;
    // Comes before the switch, so an untested value is false whatever the combat looks like: a
    // repetition asking npcs_count_less fails even with no records at all.
    if (!tests(asker, t)) return false;
    const float bound = static_cast<float>(ACT.INT1);
    switch (t) {
        case repit_type::npcs_alive:
            // Combatants with hold_front set do not count, so a combat where every living one is
            // held gives false.
            return std::any_of(C.NPCS.begin(), C.NPCS.end(),
                               [](const task_combat::_npc& r) { return !r.hold_front && task_combat::alive(r); });
        case repit_type::npc_alive:
            return std::any_of(C.NPCS.begin(), C.NPCS.end(), [&](const task_combat::_npc& r) {
                return r.name == ACT.STR1 && !r.hold_front && task_combat::alive(r);
            });
        case repit_type::npc_life_less:
            // One matching record is enough, and being alive is not asked for: with INT1 30 a
            // namesake at life 0 holds, one at exactly 30 does not. A record without a life
            // property never matches.
            return std::any_of(C.NPCS.begin(), C.NPCS.end(), [&](const task_combat::_npc& r) {
                const property* life = life_of(r);
                return r.name == ACT.STR1 && !r.hold_front && life && life->count < bound;
            });
        case repit_type::npc_life_more: {
            // The repetition counts held combatants as well; the jumps pass over them.
            const bool with_held = asker == flow_asker::repit;
            return std::any_of(C.NPCS.begin(), C.NPCS.end(), [&](const task_combat::_npc& r) {
                const property* life = life_of(r);
                return r.name == ACT.STR1 && (with_held || !r.hold_front) && life && life->count > bound;
            });
        }
        case repit_type::always: return true;
        // BOOL1 inverts the test. A caught item holds with BOOL1 false and fails with BOOL1 true;
        // with nothing caught it is the other way round.
        case repit_type::item_catched: return item_caught(C, ACT.GO1.get()) != ACT.BOOL1;
        case repit_type::have_nitro: return hero_has_nitro();
        // Looks at the list and not at life: a dead combatant whose record is still listed keeps
        // this false.
        case repit_type::no_npcs: return C.NPCS.empty();
        // Both road comparisons are strict. With INT1 3 a counter of 2 satisfies this one and 4
        // the next, while 3 satisfies neither.
        case repit_type::on_road_less_counter: return C.on_road_counter < ACT.INT1;
        case repit_type::on_road_more_counter: return C.on_road_counter > ACT.INT1;
        case repit_type::challange_exist: return C.cur_challange != nullptr;
        case repit_type::npcs_count_less: return record_count(C) < ACT.INT1;
        case repit_type::npcs_count_more: return record_count(C) > ACT.INT1;
        // A new draw of 0 or 1 on every call, so asking twice for the same record may give
        // different answers; a caller must keep the result if it needs it again.
        case repit_type::rnd_50x50: return eng::Random::range(0, 2) == 0;
    }
    return false;
}
