#include "game/tasks/task_combat.h"

#include "engine/content/Registration.h"

void task_combat::next_action(bool request) {
    action_timer = 0;
    if (request) next_action_requested = true;
}

ENG_KIND(task_combat)
