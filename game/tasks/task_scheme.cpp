#include "game/tasks/task_scheme.h"

#include "engine/content/Registration.h"
#include "engine/time/Random.h"

std::vector<task*> task_scheme::build_task_list() const {
    std::vector<task*> out;
    if (tasks.empty() || tasks[0].pool.empty()) return out;
    // With the coin at 0 every pool at an even position of 2 or more goes one place before its
    // predecessor: 1 and 2 trade places, so do 3 and 4, and so on; pool 0 stays first.
    const bool trade = eng::Random::range(0, 2) == 0;
    std::vector<std::vector<task*>> pools;
    pools.reserve(tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (trade && i >= 2 && i % 2 == 0) pools.insert(pools.end() - 1, tasks[i].pool);
        else pools.push_back(tasks[i].pool);
    }
    const size_t passes = tasks[0].pool.size();
    for (size_t pass = 0; pass < passes; ++pass)
        for (auto& pool : pools) {
            if (pool.empty()) continue;
            const int at = eng::Random::range(0, static_cast<int>(pool.size()));
            out.push_back(pool[static_cast<size_t>(at)]);
            pool.erase(pool.begin() + at);
        }
    return out;
}

ENG_KIND(task_scheme)
