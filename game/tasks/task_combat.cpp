#include "game/tasks/task_combat.h"

#include "engine/content/Registration.h"

ENG_KIND(task_combat)
