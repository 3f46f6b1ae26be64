// The shipped road tasks: the free ride draws its road task list from the standard task scheme,
// each task point starts the next entry, the traffic and obstacle runs end with their section and
// a combat holds the section while it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/core/G.h"
#include "game/tasks/task_build_road_obstacles.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_scheme.h"
#include "game/tasks/task_traffic_coins.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {
std::set<std::string> scheme_names(const task_scheme& scheme) {
    std::set<std::string> names;
    for (const auto& p : scheme.tasks)
        for (const task* t : p.pool)
            if (t) names.insert(t->name);
    return names;
}
}  // namespace

TEST(RoadTasks, TheFreeRideDrawsFromTheStandardSchemeWithTrafficObstaclesAndCombats) {
    ride_world r;
    task_controller* TASK = r.g->TASK.get();
    TASK->ts_standart = r.standard_scheme;
    ASSERT_NE(TASK->ts_standart, nullptr);
    TASK->sync_task_scheme();  // as the free ride's start does
    EXPECT_EQ(TASK->cur_road_task_scheme, TASK->ts_standart);
    const std::set<std::string> names = scheme_names(*TASK->ts_standart);
    EXPECT_TRUE(names.count("task_traffic"));
    EXPECT_TRUE(names.count("obstacle_run"));
    // Pool 0 sets the passes of a draw: it is the largest, so every pool is drawn empty.
    const auto& pools = TASK->ts_standart->tasks;
    ASSERT_FALSE(pools.empty());
    for (const auto& p : pools) EXPECT_LE(p.pool.size(), pools[0].pool.size());
    // Every scheme task is in the catalogue, so each entry starts.
    for (const std::string& n : names) EXPECT_NE(TASK->task_from_list(n), nullptr) << n;

    ASSERT_FALSE(TASK->road_task_list.empty());
    for (const task* t : TASK->road_task_list) EXPECT_TRUE(names.count(t->name)) << t->name;
    const bool has_combat = std::any_of(TASK->road_task_list.begin(), TASK->road_task_list.end(),
                                        [](task* t) { return t->get_task_combat() != nullptr; });
    EXPECT_TRUE(has_combat) << "every drawn list runs combats";
}

TEST(RoadTasks, EachRoadTaskEndsWithItsSectionAndACombatHoldsItsSection) {
    ride_world r;
    task_controller* TASK = r.g->TASK.get();
    TASK->ts_standart = r.standard_scheme;
    TASK->clear_slots();
    TASK->sync_task_scheme();
    const size_t drawn = TASK->road_task_list.size();
    ASSERT_GT(drawn, 0u);
    int runs = 0, combats = 0;
    // Two whole lists: after the last entry a fresh one is drawn.
    for (size_t entry = 0; entry < 2 * drawn; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        const std::string expected = TASK->road_task_list[static_cast<size_t>(TASK->cur_road_task_list)]->name;
        TASK->next_road_task();
        ASSERT_NE(TASK->active_task, nullptr);
        EXPECT_EQ(TASK->active_task->name, expected) << "the copy keeps its asset's name";
        task* t = TASK->active_task.get();
        if (dynamic_cast<task_traffic_coins*>(t) || dynamic_cast<task_build_road_obstacles*>(t)) {
            ++runs;
            r.BLD->on_road = 5;
            TASK->check_buildroadEV();
            EXPECT_EQ(TASK->active_task.get(), t) << "runs while its section does";
            r.BLD->on_road = 0;
            TASK->check_buildroadEV();
            EXPECT_EQ(TASK->active_task, nullptr) << "ended with its section";
        } else if (t->get_task_combat()) {
            ++combats;
            EXPECT_TRUE(r.BLD->force_hold_road) << "a running combat holds its section";
            TASK->finish_active_task(false);
            EXPECT_FALSE(r.BLD->force_hold_road);
        } else {
            TASK->finish_active_task(false);
        }
    }
    EXPECT_GT(runs, 0);
    EXPECT_GT(combats, 0);
}
