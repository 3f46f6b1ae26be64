#include "game/tasks/task_controller.h"

#include "engine/content/Registration.h"

void task_controller::check_buildroadEV() {
    if (active_task) active_task->build_road_task();
    if (holded_task) holded_task->hold_build_road_task();
}

void task_controller::update_tasks() {
    if (active_task) active_task->update_task();
    if (holded_task) holded_task->update_holded_task();
}

ENG_KIND(task_controller)
