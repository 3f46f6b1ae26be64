#include "game/tasks/task_special_place.h"

#include "engine/content/Registration.h"
#include "game/story/place.h"

void task_special_place::start_task() { in_place = false; }
void task_special_place::update_task() {}
void task_special_place::set_speed_limit() {}
void task_special_place::start_special_place_entrance() { in_place = true; }
ENG_KIND(task_special_place)
