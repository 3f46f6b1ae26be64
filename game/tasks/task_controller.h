#pragma once
// The two task slots: the active task and the held task, each a running copy of a task asset.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/tasks/task.h"

class task_controller : public eng::Behaviour {
public:
    std::unique_ptr<task> active_task;  // run time, not authored
    std::unique_ptr<task> holded_task;
    // The road tasks handed out in turn when a road-trip part names no task of its own (for
    // now an authored list; the task schemes come later).
    std::vector<task*> road_task_list;
    int cur_road_task_list = 0;

    template <class V> void fields(V& v) { v("road_task_list", road_task_list)("cur_road_task_list", cur_road_task_list); }

    void update() override { update_tasks(); }

    // After every road part: the active task's road step, then the held task's.
    void check_buildroadEV();
    // Per frame: the active task's update, then the held task's.
    void update_tasks();
    // A copy of TSK enters the active slot and starts; the task there before is let go.
    void start_task(task* TSK);
    // The next task of the road task list starts (the list comes round again after its last).
    void next_road_task();
    // The active task ends (its end_task runs) and leaves the slot; a task may finish itself
    // from its own steps, so the copy is kept until the next start.
    void finish_active_task(bool success);

private:
    std::unique_ptr<task> finished_;
};
