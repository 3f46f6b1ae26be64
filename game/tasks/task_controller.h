#pragma once
// The two task slots: the active task and the held task, each a running copy of a task asset.
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/tasks/task.h"

class task_controller : public eng::Behaviour {
public:
    std::unique_ptr<task> active_task;  // run time, not authored
    std::unique_ptr<task> holded_task;

    template <class V> void fields(V&) {}

    void update() override { update_tasks(); }

    // After every road part: the active task's road step, then the held task's.
    void check_buildroadEV();
    // Per frame: the active task's update, then the held task's.
    void update_tasks();
};
