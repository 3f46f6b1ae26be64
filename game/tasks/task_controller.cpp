#include "game/tasks/task_controller.h"

#include "engine/content/Content.h"
#include "engine/content/Registration.h"

void task_controller::check_buildroadEV() {
    if (active_task) active_task->build_road_task();
    if (holded_task) holded_task->hold_build_road_task();
}

void task_controller::update_tasks() {
    if (active_task) active_task->update_task();
    if (holded_task) holded_task->update_holded_task();
}

void task_controller::next_road_task() {
    if (road_tasks.empty()) return;
    cur_road_task += 1;
    if (cur_road_task < 0 || cur_road_task >= static_cast<int>(road_tasks.size())) cur_road_task = 0;
    const task* next = road_tasks[static_cast<size_t>(cur_road_task)];
    eng::Content* content = eng::Content::current();
    if (next && content) active_task = content->copyOf(next);
}

ENG_KIND(task_controller)
