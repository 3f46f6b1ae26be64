/*
 * Registers the base task and task_simple as asset kinds.
 */
#include "game/tasks/task.h"

#include "engine/content/Registration.h"

ENG_KIND(task)
ENG_KIND(task_simple)
