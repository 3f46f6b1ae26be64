/*
 * Answers win conditions from the lists of names the current combat keeps. The kinds differ only
 * in the list they pass to holds, and without a current combat the answer is false.
 */
#include "game/tasks/combat_result.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "game/core/G.h"

namespace {
// Without a template: anything in the list; with one: an entry of the template's name.
bool holds(const std::vector<std::string>& list, const task_combat::combat_condition& CC) {
    if (!CC.GO1) return !list.empty();
    // The comparison is by name, not by object, so two templates that share a name satisfy the
    // same condition.
    return std::find(list.begin(), list.end(), CC.GO1->name) != list.end();
}
task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }
}  // namespace

bool CR_bike_catched::check_result(task_combat::combat_condition& CC) {
    task_combat* C = current();
    return C && holds(C->catched_bikes, CC);
}

bool CR_host_saved::check_result(task_combat::combat_condition& CC) {
    task_combat* C = current();
    return C && holds(C->saved_hosts, CC);
}

bool CR_item_catched::check_result(task_combat::combat_condition& CC) {
    task_combat* C = current();
    return C && holds(C->catched_items, CC);
}

ENG_KIND(combat_result)
ENG_KIND(CR_alive)
ENG_KIND(CR_bike_catched)
ENG_KIND(CR_host_saved)
ENG_KIND(CR_item_catched)
