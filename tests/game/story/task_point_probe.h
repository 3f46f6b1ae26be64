#pragma once
// A held task for the task-point tests: it counts its road checks and may start an active task
// itself, as a race's check starts its tribune.
#include <string>

#include "game/core/G.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"

class task_point_probe : public task {
public:
    std::string start_at_check;  // the task it starts in the active slot at the task point
    static inline int checks = 0;
    template <class V> void fields(V& v) {
        task::fields(v);
        v("start_at_check", start_at_check);
    }
    void hold_check_road_task() override {
        ++checks;
        if (!start_at_check.empty())
            if (task_controller* TASK = G::get(&G::TASK)) TASK->start_task(start_at_check);
    }
};
