// The shipped road task list: each task point starts the next road task, and each road task ends
// with its section, so traffic and obstacle runs take turns section after section.
#include <gtest/gtest.h>

#include "game/core/G.h"
#include "game/tasks/task_build_road_obstacles.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_traffic_coins.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

TEST(RoadTasks, TrafficAndObstacleRunsTakeTurnsAndEachEndsWithItsSection) {
    ride_world r;
    task_controller* TASK = r.g->TASK.get();
    TASK->active_task.reset();
    TASK->cur_road_task_list = 0;
    for (int section = 0; section < 4; ++section) {
        TASK->next_road_task();
        ASSERT_NE(TASK->active_task, nullptr) << "section " << section;
        if (section % 2 == 0)
            EXPECT_NE(dynamic_cast<task_traffic_coins*>(TASK->active_task.get()), nullptr) << "section " << section;
        else
            EXPECT_NE(dynamic_cast<task_build_road_obstacles*>(TASK->active_task.get()), nullptr) << "section " << section;
        r.BLD->on_road = 5;
        TASK->check_buildroadEV();
        EXPECT_NE(TASK->active_task, nullptr) << "runs while its section does";
        r.BLD->on_road = 0;
        TASK->check_buildroadEV();
        EXPECT_EQ(TASK->active_task, nullptr) << "section " << section << " ended, and its task with it";
    }
}
