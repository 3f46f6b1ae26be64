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

void task_controller::start_task(task* TSK) {
    eng::Content* content = eng::Content::current();
    if (!TSK || !content) return;
    finished_.reset();
    active_task = content->copyOf(TSK);
    active_task->start_task();
}

void task_controller::next_road_task() {
    if (road_task_list.empty()) return;
    if (cur_road_task_list < 0 || cur_road_task_list >= static_cast<int>(road_task_list.size())) cur_road_task_list = 0;
    start_task(road_task_list[cur_road_task_list]);
    ++cur_road_task_list;
}

void task_controller::finish_active_task(bool /*success*/) {
    if (!active_task) return;
    active_task->end_task();
    finished_ = std::move(active_task);
}

ENG_KIND(task_controller)
