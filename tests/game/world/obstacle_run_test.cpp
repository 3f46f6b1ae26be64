// The obstacle run: one item per road part past the distance gate (here a row of cones), and the
// run ends with its road section.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/tasks/task_build_road_obstacles.h"
#include "game/tasks/task_controller.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

TEST(ObstacleRun, LaysAConeRowPastTheGateAndEndsWithTheSection) {
    ride_world r;
    task_controller* TASK = r.g->TASK.get();
    pool_controller* pool = r.g->POOL.get();
    TASK->active_task = std::make_unique<task_build_road_obstacles>();
    auto* run = static_cast<task_build_road_obstacles*>(TASK->active_task.get());
    run->start_task();
    run->cone_culldown = -1;
    run->cur_spacing = 0;
    const float cam_x = r.g->camT->position().x;
    const int before = pool->get_active_count("rb_cone");

    // Not more than 30 ahead of the camera: nothing moves.
    r.BLD->build_road_from = cam_x + 30 - run->x_offset;
    r.BLD->on_road = 10;
    TASK->check_buildroadEV();
    EXPECT_EQ(pool->get_active_count("rb_cone"), before);
    EXPECT_EQ(run->cone_culldown, -1);

    r.BLD->build_road_from = cam_x + 60 - run->x_offset;
    TASK->check_buildroadEV();
    EXPECT_EQ(pool->get_active_count("rb_cone") - before, 7) << "a row of seven";
    EXPECT_GE(run->cone_culldown, 4);
    EXPECT_LE(run->cone_culldown, 7);
    EXPECT_EQ(run->cur_spacing, 1);

    r.BLD->on_road = 0;
    TASK->check_buildroadEV();
    EXPECT_EQ(TASK->active_task, nullptr) << "the section ended";
}
