#pragma once
// A task scheme: ordered pools of task assets from which the road task list is drawn. Pool 0 sets
// how many passes a draw makes; each pass takes one task at random from every pool that still
// has one.
#include <vector>

#include "engine/core/Asset.h"
#include "game/tasks/task.h"

class task_scheme : public eng::Asset {
public:
    struct _task_pool {
        std::vector<task*> pool;
        template <class V> void fields(V& v) { v("pool", pool); }
    };
    std::vector<_task_pool> tasks;

    template <class V> void fields(V& v) { v("tasks", tasks); }

    // A fresh draw: a coin decides whether neighbouring pools after the first trade places, then
    // as many passes as pool 0 has tasks, each taking one random task from every pool not yet empty.
    std::vector<task*> build_task_list() const;
};
