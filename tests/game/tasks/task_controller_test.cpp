// The task controller's two slots (copies by name, start, hold, finish, a task acting on its own
// slot from inside its calls), the road task list and the task scheme's draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/time/Random.h"
#include "game/tasks/task_scheme.h"
#include "game/world/road_builder.h"
#include "tests/game/tasks/combat_world.h"

using task_testing::combat_world;

namespace {

// Returns a reference, so calling clear() on the result empties the recorders' own list, and a
// later comparison sees what ran since then.
std::vector<std::string>& journal() { return task_recorder::journal(); }

bool journal_has(const std::string& line) {
    return std::find(journal().begin(), journal().end(), line) != journal().end();
}

struct controller_world : combat_world {
    // Appends to tasks_list, so the order of calls decides which of two assets with one name is
    // found first. The returned pointer is the catalogue asset, not the copy that runs in a slot.
    // act_in names the step in which the task acts, and act what it does there, for example
    // "update" with "start:other".
    task_recorder* recorder(const std::string& name, const std::string& act_in = "", const std::string& act = "") {
        task_recorder* t = make<task_recorder>(name);
        t->act_in = act_in;
        t->act = act;
        TASK->tasks_list.push_back(t);
        return t;
    }
    // A combat whose one action waits; with `hold_itself` it moves itself to the held slot at its
    // first step in the active slot.
    task_combat* waiting_combat(const std::string& name, bool hold_itself, CA_test_wait** W) {
        task_combat* C = combat(name);
        *W = make<CA_test_wait>("wait");
        add(phase(C), *W).BOOL1 = hold_itself;
        return C;
    }
};

}  // namespace

TEST(TaskSlots, ACopyIsMadeByNameFromTheFirstAssetOfThatNameAndKeepsTheName) {
    controller_world r;
    task_recorder* first = r.recorder("twin");
    task_recorder* second = r.recorder("twin");
    // The two listed assets differ in this flag, so a copy that reads false can only have come
    // from the first.
    first->car_loot_enable = false;
    second->car_loot_enable = true;
    task_recorder* stray = r.make<task_recorder>("twin");  // not yet in the catalogue
    stray->car_loot_enable = true;

    // The second asset is already listed and the stray is not. Both passes must still copy the
    // first asset, because the pointer passed in serves for its name and not as the source of the
    // copy.
    for (task* passed : {static_cast<task*>(second), static_cast<task*>(stray)}) {
        r.TASK->start_task(passed);
        ASSERT_TRUE(r.TASK->active_task);
        EXPECT_NE(r.TASK->active_task.get(), first) << "a private copy runs";
        EXPECT_EQ(r.TASK->active_task->name, "twin") << "under its asset's name";
        EXPECT_FALSE(r.TASK->active_task->car_loot_enable) << "copied from the earlier asset";
        EXPECT_EQ(r.TASK->last_task, "twin");
    }
    EXPECT_EQ(std::count(r.TASK->tasks_list.begin(), r.TASK->tasks_list.end(), stray), 1) << "the stray joined once";
    EXPECT_EQ(std::count(r.TASK->tasks_list.begin(), r.TASK->tasks_list.end(), second), 1) << "a listed asset is not added again";

    r.TASK->active_task->car_loot_enable = true;
    EXPECT_FALSE(first->car_loot_enable) << "the asset is never changed through its copy";

    // No asset of that name: the slot stays as it was.
    task* running = r.TASK->active_task.get();
    // Keeping the raw pointer from before these calls shows that the slot still holds the very
    // same object, which comparing names would not prove.
    r.TASK->start_task("nobody");
    r.TASK->start_holded_task("nobody");
    EXPECT_EQ(r.TASK->active_task.get(), running);
    EXPECT_FALSE(r.TASK->holded_task);
    EXPECT_EQ(r.TASK->clone_task("nobody"), nullptr);
}

TEST(TaskSlots, EachSlotCallsItsOwnStepsAndAReplacedOccupantGetsNoEndStep) {
    controller_world r;
    r.recorder("a");
    r.recorder("b");
    r.recorder("h1");
    r.recorder("h2");
    r.TASK->start_task("a");
    r.TASK->start_holded_task("h1");
    // Each update and each road check serves the active slot before the held one, so the expected
    // journal alternates a and h1.
    r.TASK->update_tasks();
    r.TASK->check_buildroadEV();
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:start", "h1:hold_start", "a:update", "h1:hold_update", "a:road",
                                                   "h1:hold_road"}));
    journal().clear();
    r.TASK->start_task("b");
    r.TASK->start_holded_task("h2");
    EXPECT_EQ(journal(), (std::vector<std::string>{"b:start", "h2:hold_start"})) << "no end step for a or h1";
    journal().clear();
    r.TASK->finish_active_task(false);
    r.TASK->finish_holded_task(false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"b:end", "h2:hold_end"}));
    EXPECT_FALSE(r.TASK->active_task);
    EXPECT_FALSE(r.TASK->holded_task);
    journal().clear();
    // Success is passed as true here, unlike the finishes above, and an empty slot still has to
    // ignore it.
    r.TASK->finish_active_task(true);  // empty slots: nothing happens
    r.TASK->finish_holded_task(true);
    r.TASK->update_tasks();
    EXPECT_TRUE(journal().empty());
}

TEST(TaskSlots, AReplacedCombatLeavesTheRoadHeldAndAFinishedOneLetsItGo) {
    controller_world r;
    CA_test_wait* W = nullptr;
    r.waiting_combat("fight", false, &W);
    r.recorder("rest");
    r.TASK->start_task("fight");
    EXPECT_TRUE(r.BLD->force_hold_road);
    // The flag is let go by the combat's end step. Replacement skips that step, so the flag stays
    // set although no combat is in the slot.
    r.TASK->start_task("rest");
    EXPECT_TRUE(r.BLD->force_hold_road) << "no end step for the replaced combat";

    r.TASK->start_task("fight");
    r.TASK->finish_active_task(false);
    EXPECT_FALSE(r.BLD->force_hold_road);
}

TEST(TaskSlots, HoldingMovesTheActiveTaskWithoutStepsAndAnEmptyActiveSlotEmptiesTheHeldOne) {
    controller_world r;
    r.recorder("a");
    r.recorder("h");
    r.TASK->start_task("a");
    r.TASK->start_holded_task("h");
    journal().clear();
    // Taken before the move, so the comparison below proves that the same object changed slots and
    // was not cloned into the held one.
    task* a = r.TASK->active_task.get();
    r.TASK->hold_active_task();
    EXPECT_EQ(r.TASK->holded_task.get(), a);
    EXPECT_FALSE(r.TASK->active_task);
    r.TASK->update_tasks();
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:hold_update"})) << "no end or start step; held steps from now on";

    // The active slot is empty by now, so this second call moves nothing into the held slot and a
    // is dropped from it.
    r.TASK->hold_active_task();
    EXPECT_FALSE(r.TASK->holded_task) << "the empty active slot moved into the held one";
    EXPECT_FALSE(r.TASK->active_task);
}

TEST(TaskSlots, ACombatThatHoldsItselfInItsUpdateIsUpdatedAgainAsTheHeldTaskInTheSameUpdate) {
    controller_world r;
    CA_test_wait* W = nullptr;
    r.waiting_combat("fight", true, &W);
    r.TASK->start_task("fight");
    // W was made for the catalogue asset, yet it counts the start of the running copy, so both
    // reach the same action object.
    ASSERT_EQ(W->starts, 1);
    // The active step raises steps to 1 and moves the combat across. The held slot is served after
    // that in the same call, finds the combat there and raises steps to 2. The next update has
    // just the held slot to serve, which gives 3.
    r.TASK->update_tasks();
    EXPECT_FALSE(r.TASK->active_task);
    ASSERT_NE(r.held(), nullptr);
    EXPECT_EQ(W->steps, 2) << "once as the active task, once as the held one";
    r.TASK->update_tasks();
    EXPECT_EQ(W->steps, 3);
}

TEST(TaskSlots, ATaskThatActsOnItsOwnSlotInsideItsOwnCallOutlivesTheCall) {
    struct row {
        const char* act_in;
        const char* act;
        bool active_after;  // whether the active slot still holds a task afterwards
        const char* active_name;
    };
    // In the "end" row the task starts another from inside its own end step, so the finish that is
    // under way must not empty the slot afterwards and lose the newcomer. In the "hold" row the
    // active slot is empty because the task lives on in the held one.
    for (const row& c : {row{"start", "finish", false, ""}, row{"update", "finish", false, ""},
                         row{"road", "finish", false, ""}, row{"update", "start:other", true, "other"},
                         row{"start", "start:other", true, "other"}, row{"update", "hold", false, ""},
                         row{"end", "start:other", true, "other"}}) {
        SCOPED_TRACE(std::string(c.act_in) + " -> " + c.act);
        controller_world r;
        r.recorder("self", c.act_in, c.act);
        r.recorder("other");
        // The same calls run for each row. Once the task has left the slot, the later ones meet
        // either an empty slot or "other", which has no action of its own.
        r.TASK->start_task("self");
        r.TASK->update_tasks();
        r.TASK->check_buildroadEV();
        if (std::string(c.act_in) == "end") r.TASK->finish_active_task(true);
        EXPECT_TRUE(journal_has("self:after")) << "the task ran on after losing its slot";
        EXPECT_EQ(static_cast<bool>(r.TASK->active_task), c.active_after);
        if (c.active_after) {
            EXPECT_EQ(r.TASK->active_task->name, c.active_name);
        }
    }
    // The same in the held slot.
    for (const char* act_in : {"hold_update", "hold_road"}) {
        SCOPED_TRACE(act_in);
        controller_world r;
        r.recorder("self", act_in, "finish_held");
        r.TASK->start_holded_task("self");
        r.TASK->update_tasks();
        r.TASK->check_buildroadEV();
        EXPECT_TRUE(journal_has("self:after"));
        EXPECT_FALSE(r.TASK->holded_task);
    }
}

TEST(TaskSlots, ASuccessfulFinishDropsTheOriginalFromTheAddedTasks) {
    for (bool success : {true, false}) {
        controller_world r;
        r.recorder("a");
        task* added = r.TASK->add_task("a");
        ASSERT_NE(added, nullptr);
        ASSERT_EQ(r.TASK->tasks.size(), 1u);
        EXPECT_EQ(r.TASK->add_task("nobody"), nullptr);
        // The second argument ties the running copy to its entry in tasks. A won finish uses that
        // link to remove the entry, taking the size from 1 to 0, while a lost one leaves it there.
        r.TASK->start_task("a", added);
        EXPECT_EQ(r.TASK->active_task->original_task, added);
        r.TASK->finish_active_task(success);
        EXPECT_EQ(r.TASK->tasks.size(), success ? 0u : 1u) << (success ? "won" : "lost");
    }
}

TEST(RoadTaskList, TheNextRoadTaskStartsTheNextEntryAndTheLastDrawsANewListAtOnce) {
    controller_world r;
    task_recorder* listed = r.recorder("listed");
    task_recorder* drawn = r.recorder("drawn");
    task_scheme* scheme = r.make<task_scheme>("scheme");
    scheme->tasks.resize(1);
    // A pool with a single task makes the draw predictable without seeding the random generator.
    scheme->tasks[0].pool = {drawn};
    r.TASK->cur_road_task_scheme = scheme;

    r.TASK->road_task_list = {listed};
    r.TASK->cur_road_task_list = 0;
    // The list has one entry. Starting entry 0 uses it up, so the same call draws {drawn} from the
    // scheme and puts the index back to 0. The next call therefore starts "drawn".
    r.TASK->next_road_task();
    ASSERT_TRUE(r.TASK->active_task);
    EXPECT_EQ(r.TASK->active_task->name, "listed");
    EXPECT_EQ(r.TASK->road_task_list, std::vector<task*>{drawn}) << "a fresh draw";
    EXPECT_EQ(r.TASK->cur_road_task_list, 0);
    r.TASK->next_road_task();
    EXPECT_EQ(r.TASK->active_task->name, "drawn");

    r.TASK->cur_road_task_scheme = nullptr;
    // Without a scheme the rebuild still clears the old list instead of keeping its entries.
    r.TASK->rebuild_road_task_list();
    EXPECT_TRUE(r.TASK->road_task_list.empty());
    task* running = r.TASK->active_task.get();
    r.TASK->next_road_task();
    EXPECT_EQ(r.TASK->active_task.get(), running) << "an empty list starts nothing";

    r.TASK->ts_standart = scheme;
    // With no trip to name a scheme, ts_standart is taken, and the list is drawn anew in the same
    // call.
    r.TASK->sync_task_scheme();
    EXPECT_EQ(r.TASK->cur_road_task_scheme, scheme) << "no road trip names a scheme here";
    EXPECT_EQ(r.TASK->road_task_list, std::vector<task*>{drawn});
}

TEST(TaskScheme, PoolsOfThreeOneAndTwoGiveThreePassesOfSixTasksInPassOrder) {
    std::vector<std::unique_ptr<task_simple>> owned;
    auto pool_of = [&](int n, const char* prefix) {
        task_scheme::_task_pool p;
        for (int i = 0; i < n; ++i) {
            // The pools hold raw pointers, so owned must outlive them. Growth of the vector moves
            // the unique_ptrs but not the tasks they point to.
            owned.push_back(std::make_unique<task_simple>());
            owned.back()->name = std::string(prefix) + std::to_string(i);
            p.pool.push_back(owned.back().get());
        }
        return p;
    };
    task_scheme S;
    S.tasks = {pool_of(3, "a"), pool_of(1, "b"), pool_of(2, "c")};
    // The first letter of a name gives its pool, so "c1" becomes 2 and the order can be checked
    // whichever task was drawn within the pool.
    auto pool_index = [](const task* t) { return t->name[0] - 'a'; };
    std::set<std::vector<int>> orders;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        eng::Random::seed(seed);
        const std::vector<task*> list = S.build_task_list();
        ASSERT_EQ(list.size(), 6u);
        std::vector<int> order;
        for (task* t : list) order.push_back(pool_index(t));
        // Comparing the whole set afterwards demands two things: both orders turn up within the 40
        // seeds, and no third one does.
        orders.insert(order);
        std::set<task*> distinct(list.begin(), list.end());
        EXPECT_EQ(distinct.size(), 6u) << "each task once";
    }
    // Pass 1 takes from all three pools, pass 2 from pools 0 and 2, pass 3 from pool 0; the coin
    // decides whether pools 1 and 2 trade places.
    EXPECT_EQ(orders, (std::set<std::vector<int>>{{0, 1, 2, 0, 2, 0}, {0, 2, 1, 0, 2, 0}}));

    task_scheme empty_first;
    // An empty first pool yields an empty list even though the second pool has two tasks to give.
    empty_first.tasks = {pool_of(0, "a"), pool_of(2, "b")};
    EXPECT_TRUE(empty_first.build_task_list().empty());
    EXPECT_TRUE(task_scheme{}.build_task_list().empty());
}

TEST(TaskScheme, TheCoinTradesEveryPairOfPoolsAfterTheFirst) {
    std::vector<std::unique_ptr<task_simple>> owned;
    task_scheme S;
    for (int i = 0; i < 6; ++i) {
        owned.push_back(std::make_unique<task_simple>());
        owned.back()->name = std::to_string(i);
        S.tasks.emplace_back();
        // One task per pool means a single pass, so the joined names spell out the order of the
        // pools.
        S.tasks.back().pool = {owned.back().get()};
    }
    std::set<std::string> orders;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        eng::Random::seed(seed);
        std::string order;
        for (task* t : S.build_task_list()) order += t->name;
        orders.insert(order);
    }
    // One coin governs both pairs together: 1 trades with 2 and 3 with 4, giving 021435. A mixed
    // result such as 021345 would fail. Pool 0 stays first, and pool 5 has no partner and stays
    // last.
    EXPECT_EQ(orders, (std::set<std::string>{"012345", "021435"}));
}
