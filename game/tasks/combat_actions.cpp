/*
 * Supplies what a kind inherits when it overrides nothing: its start requests the next action at
 * once, and its frame step only calls follow_step(false).
 */
#include "game/tasks/combat_actions.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/shop/item_perk.h"

void combat_actions::action_start(ACT_t& /*ACT*/) {
    if (task_combat* C = G::AME ? G::AME->COMBAT() : nullptr) C->next_action();
}

void combat_actions::action_update(ACT_t& /*ACT*/) {
    if (task_combat* C = G::AME ? G::AME->COMBAT() : nullptr) C->follow_step(false);
}

void combat_actions::check_noene_str1_next(ACT_t& ACT) {
    // Kinds without the flag leave here, before any record lookup.
    if (!update_noene_str1_next) return;
    task_combat* C = G::AME ? G::AME->COMBAT() : nullptr;
    if (C && !C->find_npc(ACT.STR1, false)) C->next_action();
}

ENG_KIND(combat_actions)
