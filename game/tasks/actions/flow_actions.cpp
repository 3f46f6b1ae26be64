#include "game/tasks/actions/flow_actions.h"

#include <algorithm>
#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/tasks/actions/repit_condition.h"

namespace {
task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// The current phase's random pool, or null when the cursor is outside the script.
std::vector<task_combat::combat_action>* rnd_pool(task_combat& C) {
    if (C.cur_phase < 0 || C.cur_phase >= static_cast<int>(C.combat_phases.size())) return nullptr;
    return &C.combat_phases[static_cast<size_t>(C.cur_phase)].RND_POOL;
}

// The entry the pool action drew, or null.
task_combat::combat_action* chosen_entry(task_combat& C) {
    auto* pool = rnd_pool(C);
    if (!pool || C.cur_rnd_pool < 0 || C.cur_rnd_pool >= static_cast<int>(pool->size())) return nullptr;
    return &(*pool)[static_cast<size_t>(C.cur_rnd_pool)];
}

// Drops the entries of the listed assets whose combatant is no longer alive.
void prune(task_combat& C, std::vector<task_combat::combat_action>& pool) {
    player* PL = G::get(&G::PL);
    if (!PL || PL->check_ene_in_rnd_combat_actions.empty()) return;
    const auto& listed = PL->check_ene_in_rnd_combat_actions;
    std::erase_if(pool, [&](const task_combat::combat_action& e) {
        return e.CAS && std::find(listed.begin(), listed.end(), e.CAS->name) != listed.end() && !C.find_npc(e.STR1, true);
    });
}
}  // namespace

void CA_goto_phase::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (ACT.INT2 >= 0 && repit_condition_holds(flow_asker::goto_phase, ACT, *C)) C->goto_phase(ACT.INT2);
    else C->next_action();
}

void CA_goto_phase_name::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (repit_condition_holds(flow_asker::goto_phase_name, ACT, *C)) C->goto_phase(ACT.STR2);
    else C->next_action();
}

void CA_repit::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (repit_condition_holds(flow_asker::repit, ACT, *C)) C->repit_phase();
    else C->next_action();
}

void CA_RND_pool::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    // Held combatants count as alive here.
    if (!ACT.STR1.empty() && !C->find_npc(ACT.STR1, true)) {
        C->next_action();
        return;
    }
    auto* pool = rnd_pool(*C);
    if (pool) prune(*C, *pool);
    if (!pool || pool->empty()) {
        C->next_action();
        return;
    }
    C->cur_rnd_pool = eng::Random::range(0, static_cast<int>(pool->size()));
    ACT_t& entry = (*pool)[static_cast<size_t>(C->cur_rnd_pool)];
    char what[32];
    std::snprintf(what, sizeof what, " pool entry %d", C->cur_rnd_pool);
    C->log_action_start(entry, what);
    if (!entry.CAS || entry.CAS->draws_from_pool()) {
        // An entry without an action takes no time; so does a pool inside the pool, which would
        // only draw again in the same instant.
        C->next_action(false);
        return;
    }
    entry.CAS->action_start(entry);
}

void CA_RND_pool::action_update(ACT_t& /*ACT*/) {
    task_combat* C = current();
    if (!C || C->next_action_request) return;
    ACT_t* entry = chosen_entry(*C);
    if (!entry || !entry->CAS || entry->CAS->draws_from_pool()) return;
    entry->CAS->action_update(*entry);
    if (!C->next_action_request) entry->CAS->check_noene_str1_next(*entry);
}

ENG_KIND(CA_goto_phase)
ENG_KIND(CA_goto_phase_name)
ENG_KIND(CA_repit)
ENG_KIND(CA_RND_pool)
