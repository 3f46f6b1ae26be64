#pragma once
// The two task slots: the active task and the held task, each a running copy of a task asset,
// and the scheme of road tasks a section starts when its road-trip part names none.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/tasks/task.h"

class task_controller : public eng::Behaviour {
public:
    std::unique_ptr<task> active_task;  // run time, not authored
    std::unique_ptr<task> holded_task;
    std::vector<task*> road_tasks;      // the scheme, taken in turn
    int cur_road_task = -1;

    template <class V> void fields(V& v) { v("road_tasks", road_tasks)("cur_road_task", cur_road_task); }

    void update() override { update_tasks(); }

    // After every road part: the active task's road step, then the held task's.
    void check_buildroadEV();
    // Per frame: the active task's update, then the held task's.
    void update_tasks();
    // Starts a copy of the scheme's next road task in the active slot (nothing when the scheme
    // is empty).
    void next_road_task();
};
