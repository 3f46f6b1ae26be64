// The task point of a road section: a held task has its say first, and the developer's first task
// takes the place of the scheme's draw once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Registration.h"
#include "engine/core/Kind.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/story/event_controller.h"
#include "game/tasks/task_controller.h"
#include "tests/game/player/ride_world.h"
#include "tests/game/story/task_point_probe.h"

using ride_testing::ride_world;

namespace {

// The ride world must stay the first member, because TASK and EVENT are initialised from it.
struct task_point_world {
    ride_world r;
    task_controller* TASK = r.g->TASK.get();
    event_controller* EVENT = r.g->EVENT.get();
    std::unique_ptr<task_point_probe> probe = std::make_unique<task_point_probe>();

    task_point_world() {
        eng::KindInfo::stamp(probe.get(), eng::kindOf<task_point_probe>());  // copied by its kind
        probe->name = "task_point_probe";
        // The counter is static, so checks made on the controller's copy show up here too. It also
        // outlives each world and has to be reset.
        task_point_probe::checks = 0;
        // The scheme is set and the slots are emptied before the sync, so each test begins with
        // the standard scheme and no running task.
        TASK->ts_standart = r.standard_scheme;
        TASK->clear_slots();
        TASK->sync_task_scheme();
    }
    // Reads the entry without moving the cursor, which must be a valid index. Call it before the
    // road check, since starting a road task may move on to another entry.
    std::string next_entry() const { return TASK->road_task_list[static_cast<size_t>(TASK->cur_road_task_list)]->name; }
};

}  // namespace

TEST(TaskPoint, AHeldTaskHasItsSayBeforeTheRoadTask) {
    struct Case {
        const char* what;
        bool standard_beside;
        const char* starts_itself;
        const char* active_after;  // "" none, "*" the road list's next entry
    };
    const Case cases[] = {
        {"standard tasks beside it: the road task starts", true, "", "*"},
        {"no standard tasks beside it: nothing starts", false, "", ""},
        {"it started a task itself: no road task", true, "obstacle_run", "obstacle_run"},
    };
    // Each case gets a new world, so no slot, cursor or count carries over from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        task_point_world w;
        // Both fields are set before the task is held, because the controller works on a copy that
        // later changes to the probe would not reach.
        w.probe->standart_tasks_while_holded = c.standard_beside;
        w.probe->start_at_check = c.starts_itself;
        w.TASK->start_holded_task(w.probe.get());
        const std::string next = w.next_entry();
        const int cursor = w.TASK->cur_road_task_list;
        w.EVENT->check_roadtrip_part_task();
        EXPECT_EQ(task_point_probe::checks, 1);
        // The star stands for a name known only at run time. In the third case the expected name
        // stays obstacle_run.
        const std::string expected = std::string(c.active_after) == "*" ? next : c.active_after;
        if (expected.empty()) {
            EXPECT_EQ(w.TASK->active_task, nullptr);
            EXPECT_EQ(w.TASK->cur_road_task_list, cursor) << "the road list keeps its entry";
        } else {
            ASSERT_NE(w.TASK->active_task, nullptr);
            EXPECT_EQ(w.TASK->active_task->name, expected);
        }
        ASSERT_NE(w.TASK->holded_task, nullptr);
        // The names are compared, not the pointers, because the held task is a copy of the probe.
        // It must still be held after the check.
        EXPECT_EQ(w.TASK->holded_task->name, "task_point_probe");
    }
}

TEST(TaskPoint, WithoutAHeldTaskTheRoadListsNextEntryStarts) {
    task_point_world w;
    const std::string next = w.next_entry();
    w.EVENT->check_roadtrip_part_task();
    ASSERT_NE(w.TASK->active_task, nullptr);
    EXPECT_EQ(w.TASK->active_task->name, next);
    // Nothing is held here, so the probe that the world made must not have been asked.
    EXPECT_EQ(task_point_probe::checks, 0);
}

TEST(TaskPoint, TheDevelopersFirstTaskStartsOnceInPlaceOfTheDraw) {
    task_point_world w;
    debug* DBG = w.r.g->DBG.get();
    DBG->first_task = "combat_road_watch";
    // Kept to show that the developer's task used up no entry of the road list.
    const int cursor = w.TASK->cur_road_task_list;
    w.EVENT->check_roadtrip_part_task();
    ASSERT_NE(w.TASK->active_task, nullptr);
    EXPECT_EQ(w.TASK->active_task->name, "combat_road_watch");
    EXPECT_EQ(w.TASK->cur_road_task_list, cursor) << "the road list is not drawn from";
    EXPECT_TRUE(DBG->first_task.empty());
    // The cursor has not moved, so this is the entry the first check would have drawn without the
    // developer's task.
    const std::string next = w.next_entry();
    // Ends the developer's task, so that the second check can start another one.
    w.TASK->finish_active_task(false);
    w.EVENT->check_roadtrip_part_task();
    ASSERT_NE(w.TASK->active_task, nullptr);
    EXPECT_EQ(w.TASK->active_task->name, next) << "the next task point draws again";
}
