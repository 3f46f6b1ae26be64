#include "game/tasks/actions/enemy_entry_actions.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/enemies/npc.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/game_event_reporters.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/world/obj.h"
#include "game/world/road_builder.h"

namespace {
using ACT_t = combat_actions::ACT_t;

task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// A combatant from behind enters once the section has this many road parts or fewer left to lay.
constexpr int kAddBackOnRoad = 12;
// How far past its fighting distance an entering combatant may still stand when its entry ends.
constexpr float kEntryBand = 2;
// How long a leaver keeps the world origin where it is, so that it does not jump as it goes.
constexpr float kLeaveHoldsOrigin = 2;

const std::string effect_leave = "dirt_disappear";
const std::string sound_leave = "fast_front_remove";

// A combatant of the template GO1 from its pool ring (a temporary copy when it has none), entered
// from ahead or behind with INT1 as its life and recorded under STR1. A copy that carries no
// combatant makes no record: the script cannot address it, so it goes on.
bool bring_in(task_combat& C, const ACT_t& ACT, bool from_back) {
    pool_controller* POOL = G::get(&G::POOL);
    eng::GameObject* go = POOL && ACT.GO1 ? POOL->get(ACT.GO1.get()) : nullptr;
    npc* n = go ? go->getComponentInChildren<npc>(true) : nullptr;
    if (!n) {
        eng::Log::warning("combat " + C.name + ": \"" + (ACT.GO1 ? ACT.GO1->name : std::string("no template")) +
                          "\" brings no combatant for \"" + ACT.STR1 + "\"; the script goes on");
        C.next_action();
        return false;
    }
    if (from_back) n->prepare_add_back(ACT.INT1);
    else n->prepare_add_front(ACT.INT1);
    task_combat::_npc rec;
    rec.name = ACT.STR1;
    rec.NPC = n;
    C.NPCS.push_back(rec);
    if (ACT.BOOL1) C.next_action();
    return true;
}

// Whether every living record named `name` stands within the entry band of its fighting
// distance: at most 2 past it for an entry from ahead, at least 2 short of it from behind. Dead
// records hold nothing back.
bool entered(task_combat& C, const std::string& name, bool from_back) {
    player* PL = G::get(&G::PL);
    const biker* hero = PL ? PL->bikerS.get() : nullptr;
    if (!hero) return false;
    const float hero_x = hero->transform()->position().x;
    for (const auto& rec : C.NPCS) {
        if (rec.name != name || !task_combat::alive(rec)) continue;
        const npc* n = rec.NPC.get();
        const float x = n->transform()->position().x;
        const bool in_band = from_back ? x >= hero_x + n->mid_dist - kEntryBand : x <= hero_x + n->mid_dist + kEntryBand;
        if (!in_band) return false;
    }
    return true;
}

// The first record named `name` whose combatant has a living object.
task_combat::_npc* with_living_object(task_combat& C, const std::string& name) {
    for (auto& rec : C.NPCS)
        if (rec.name == name && rec.NPC && rec.NPC->OBJ) return &rec;
    return nullptr;
}
}  // namespace

bool combatants_in_place(const task_combat& C, float hero_x) {
    for (const auto& rec : C.NPCS) {
        const npc* n = rec.NPC.get();
        if (!n) continue;
        const float place = hero_x + (rec.hold_front ? n->hold_dist : n->mid_dist);
        const float x = n->transform()->position().x;
        if (x < place - 1 || x > place + 1) return false;
    }
    return true;
}

void move_others(task_combat& C, void (npc::*attack)(), const std::string& attacker) {
    if (!attack) {
        C.follow_step(false);
        return;
    }
    // By index: an operation may queue records for removal, never add or drop them.
    const int phase = C.cur_phase, action = C.cur_action;
    for (size_t i = 0; i < C.NPCS.size(); ++i) {
        npc* n = C.NPCS[i].NPC.get();
        if (!n) continue;
        if (C.NPCS[i].name == attacker) (n->*attack)();
        else if (C.NPCS[i].hold_front) n->follow_hold_dist();
        else n->follow_mid_dist();
        // An attacker that ended the attack (its counters reset) leaves the others no turn of it:
        // a second bomber would light a bomb for an attack that is over and never throw it.
        if (C.next_action_request || C.cur_phase != phase || C.cur_action != action) return;
    }
}

void CA_add_front::action_start(ACT_t& ACT) {
    if (task_combat* C = current()) bring_in(*C, ACT, false);
}

void CA_add_front::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    move_others(*C);
    if (entered(*C, ACT.STR1, false)) C->next_action();
}

void CA_add_back::action_start(ACT_t& /*ACT*/) {
    if (task_combat* C = current()) C->helper_f1 = 0;
}

void CA_add_back::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (C->helper_f1 < 1) {
        // helper_f1 below 1: not in yet. The entry waits for the road to be laid behind the hero.
        road_builder* BLD = G::get(&G::BLD);
        if (!BLD || BLD->on_road <= kAddBackOnRoad) {
            const bool made = bring_in(*C, ACT, true);
            C->helper_f1 = made ? 2 : 1;  // set after bring_in, whose next-action request clears it
        }
        move_others(*C);
        return;
    }
    move_others(*C);
    if (entered(*C, ACT.STR1, true)) C->next_action();
}

void CA_remove_front::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    for (auto& rec : C->NPCS) {
        obj* o = rec.name == ACT.STR1 && rec.NPC ? rec.NPC->OBJ.get() : nullptr;
        if (!o || (o->life_prop_ID && o->life_prop_ID->count <= 0)) continue;
        rec.remove_front = true;
        if (rec.NPC->is_jeep()) {
            // A living jeep that drives off has got away from the hero.
            if (eng::Log::infoWanted())
                eng::Log::info(std::string("game event ") + std::string(game_events::jeep_got_away) + ": " + rec.NPC->gameObject()->name +
                               " leaves alive");
            if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(game_events::jeep_got_away);
        }
        const eng::Vec3 at = o->transform()->position();
        if (G* g = G::AME) g->add_effect(effect_leave, at, 10);
        if (audio* AU = G::get(&G::AUDIO)) AU->play(sound_leave, at);
        if (road_builder* BLD = G::get(&G::BLD)) BLD->set_xpos_delay(kLeaveHoldsOrigin);
        break;
    }
    if (ACT.BOOL1) C->next_action();
}

void CA_remove_front::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C || ACT.BOOL1) return;
    C->follow_step(true);
    for (const auto& rec : C->NPCS)
        if (rec.remove_front) return;
    C->next_action();
}

void CA_remove_immediately::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (task_combat::_npc* rec = with_living_object(*C, ACT.STR1)) rec->NPC->gameObject()->setActive(false);
    C->next_action();
}

void CA_hold_front::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (task_combat::_npc* rec = C->find_npc(ACT.STR1, false)) rec->hold_front = !ACT.BOOL1;
    C->next_action();
}

void CA_add_death_msg::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (task_combat::_npc* rec = C->find_npc(ACT.STR3, true)) {
        npc* n = rec->NPC.get();
        n->DeathMW = ACT.MW1;
        n->DeathNPC = ACT.STR1;
        n->DeathSAY = ACT.STR2;
    }
    C->next_action();
}

ENG_KIND(CA_add_front)
ENG_KIND(CA_add_back)
ENG_KIND(CA_remove_front)
ENG_KIND(CA_remove_immediately)
ENG_KIND(CA_hold_front)
ENG_KIND(CA_add_death_msg)
