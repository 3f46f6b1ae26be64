#include "game/tasks/task_special_place.h"

#include "engine/content/Registration.h"

ENG_KIND(task_special_place)
