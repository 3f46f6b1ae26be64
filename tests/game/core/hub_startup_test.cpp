// The hub in the game scene: start-up in both phases, the reference check, update slots, the
// current combat and the focus handling.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/OnFocusMonitor.h"
#include "game/core/pool_controller.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/player/player.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_shop_selector.h"
#include "game/story/event_controller.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "tests/support/TestWorld.h"

namespace {

// The shipped game scene, loaded whole and created, before its first frame.
class GameScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The message is evaluated only when the assertion fails, so front() is not called on an
        // empty error list after a good load. A fatal failure here also keeps the test body from
        // running.
        ASSERT_TRUE(content.load(diag)) << diag.errors().front();
        world.setContent(&content);
        ASSERT_TRUE(world.loadSceneNow("game"));
        hub = world.find("G")->getComponent<G>();
    }
    // Declaration order matters: members are destroyed in reverse, so world goes first while the
    // content it points to still exists.
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    eng::World world;
    // Not owned: the component belongs to the world and dies with its object, so a test that
    // destroys the object must not dereference this afterwards.
    G* hub = nullptr;
};

// Everything up to the first step is checked without running a frame, so those results can only
// come from the creation phase. The steps after it show what the first-frame phase adds.
TEST_F(GameScene, CreationPhaseRunsEveryStartStep) {
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->missing_references().empty());
    EXPECT_TRUE(hub->creation_done());
    EXPECT_EQ(G::AME, hub);
    // Visible results of the steps, in step order.
    EXPECT_FALSE(hub->NUI->nui_groups.empty()) << "screen groups collected";
    EXPECT_EQ(hub->NUI->SPTLPcam.get(), hub->cam.get());
    EXPECT_FALSE(hub->MESSAGE->GO->activeSelf());
    EXPECT_FALSE(hub->MESSAGE->backGO->activeSelf());
    EXPECT_FALSE(hub->NUIplacecutscene->gameObject()->activeSelf());
    // Each ring is filled ahead of time to exactly its configured count, so play can take copies
    // without creating them.
    for (const auto& ring : hub->POOL->pool) EXPECT_EQ(static_cast<int>(ring.GOS.size()), ring.count) << ring.name;
    EXPECT_EQ(hub->effects.size(), hub->effects_root->childCount()) << "one effect per child of effects_root";
    // The effects exist from creation on but must stay silent until something switches their
    // emission on.
    for (const auto& e : hub->effects) EXPECT_FALSE(e->emission.enabled) << e->gameObject()->name;
    EXPECT_EQ(hub->SHOP->SELECTOR->btns.size(), 10u);
    EXPECT_EQ(hub->MESSAGE->cur_bubble, -1);
    EXPECT_EQ(hub->EVENT->last_place, "") << "the place starts in the first frame, not at creation";

    world.step(1.0f / 60.0f);
    EXPECT_EQ(hub->EVENT->last_place, "s_event_place_motel") << "first-frame phase: the current place starts";
    // A second frame has no expectation of its own; it only has to run through after both start
    // phases are over.
    world.step(1.0f / 60.0f);
}

// The flag is set before the first step because that frame makes the choice between menu and ride.
// With the scene's own setting the same step starts s_event_place_motel, as the test above shows;
// with false, last_place stays empty.
TEST_F(GameScene, TheFirstFrameOpensTheMainMenuUnlessTheRunSkipsItForTheRide) {
    ASSERT_NE(hub->DBG.get(), nullptr);
    hub->DBG->skip_main_menu = false;  // as the app leaves it for a window
    world.step(1.0f / 60.0f);
    EXPECT_EQ(hub->NUI->cur_group, "main_menu");
    EXPECT_EQ(hub->PL->camera_mode, "main_menu") << "the attract ride runs behind the menu";
    EXPECT_EQ(hub->EVENT->last_place, "") << "no ride has started";
}

// Losing focus must leave a good registration alone. Setting the static pointer to null by hand
// then imitates a lost one, and regaining focus has to put back this same hub, not just any
// non-null value.
TEST_F(GameScene, FocusReRegistersTheHubOnlyWhenItIsGone) {
    world.step(1.0f / 60.0f);
    world.applicationFocus(false);
    EXPECT_EQ(G::AME, hub);
    G::AME = nullptr;
    world.applicationFocus(true);
    EXPECT_EQ(G::AME, hub);
}

TEST_F(GameScene, DestroyingTheHubClearsTheRegistration) {
    // No step follows before the check, so the registration has to be cleared by the time destroy
    // returns. From here on hub dangles and is not used again.
    world.destroy(hub->gameObject());
    EXPECT_EQ(G::AME, nullptr);
}

// This test does not use the fixture, because the fixture's world lives until after the test body.
// The inner block ends the world early enough to look at the static pointer afterwards, while
// content, declared outside it, outlives the world.
TEST(HubWorld, EndingTheWorldClearsTheRegistration) {
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << diag.errors().front();
    {
        eng::World world;
        world.setContent(&content);
        ASSERT_TRUE(world.loadSceneNow("game"));
        // One frame lets the first-frame phase run as well, so the world ends with a fully started
        // hub.
        world.step(1.0f / 60.0f);
        ASSERT_NE(G::AME, nullptr);
    }
    EXPECT_EQ(G::AME, nullptr) << "no registration outlives its world";
}

TEST(HubReferences, AMissingReferenceStopsStartUpAndIsNamed) {
    // Log lines have to be kept before the build, because the missing references are reported
    // while the objects are created. Clearing drops lines of earlier tests that would upset the
    // count below.
    eng::Log::keepLines(200);
    eng::Log::clearKept();
    testing_support::TestWorld t;
    // Only TASK is wired, and to an object that exists, so it must be absent from the missing list
    // while the other references are present in it.
    ASSERT_TRUE(t.build(R"([
      {"name": "hub", "components": [{"type": "G", "TASK": {"ref": "tasks", "type": "task_controller"}}]},
      {"name": "tasks", "components": [{"type": "task_controller"}]}
    ])"));
    G* hub = t.find("hub")->getComponent<G>();
    const std::vector<std::string> missing = hub->missing_references();
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "TASK"), 0);
    // Comparing the count with 1, instead of merely searching, also proves that the name is not
    // listed twice.
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "BLD"), 1);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "STORY"), 1) << "asset references count too";
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "queue"), 0) << "plain values are not references";
    EXPECT_FALSE(hub->creation_done());
    EXPECT_EQ(G::AME, nullptr) << "no start step ran";
    size_t named = 0;
    // A line holding both names would be counted once, so a total of 2 needs two separate log
    // lines.
    for (const auto& line : eng::Log::keptLines())
        if (line.find("reference \"BLD\"") != std::string::npos || line.find("reference \"ORVOPREFS\"") != std::string::npos) ++named;
    EXPECT_EQ(named, 2u);
    t.step(2);  // the first-frame phase is refused too
    EXPECT_EQ(G::AME, nullptr);
    eng::Log::keepLines(0);
}

TEST(Hub, UpdateSlotsCountOneToNineThenZero) {
    G hub;
    std::vector<int> got;
    // Eleven calls are one more than the cycle of ten: the tenth gives 0 and the eleventh starts
    // again at 1.
    for (int i = 0; i < 11; ++i) got.push_back(hub.get_queue());
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
}

TEST(Hub, CombatIsTheActiveTasksElseTheHeldTasks) {
    task_controller tasks;
    G hub;
    hub.TASK = &tasks;
    EXPECT_EQ(hub.COMBAT(), nullptr);
    tasks.active_task = std::make_unique<task>();
    EXPECT_EQ(hub.COMBAT(), nullptr) << "a task that is not a combat";
    // The plain task is still active here, so the held combat is found although the active slot is
    // filled. The fallback depends on the kind of the active task, not on the slot being empty.
    tasks.holded_task = std::make_unique<task_combat>();
    EXPECT_EQ(hub.COMBAT(), tasks.holded_task.get());
    // Both slots now hold a combat and the active one wins.
    tasks.active_task = std::make_unique<task_combat>();
    EXPECT_EQ(hub.COMBAT(), tasks.active_task.get());
}

TEST(HubObjects, HideAndShowSwitchTheObject) {
    testing_support::TestWorld t;
    ASSERT_TRUE(t.build(R"([{"name": "thing"}])"));
    G hub;
    hub.hide_gameObject(t.find("thing"));
    EXPECT_FALSE(t.find("thing")->activeSelf());
    hub.show_gameObject(t.find("thing"));
    EXPECT_TRUE(t.find("thing")->activeSelf());
    // Null must be accepted quietly; there is nothing to check except that the call returns.
    hub.hide_gameObject(nullptr);
}

// Twelve hours of game time in this scene reload the first scene at a focus change.
class FocusMonitor : public ::testing::Test {
protected:
    // Both scene files are written before load reads the folder. The game scene holds nothing but
    // the monitor, so no other object can cause a scene change.
    void SetUp() override {
        dir.write("scenes/game.json", R"({"objects": [{"name": "monitor", "components": [{"type": "OnFocusMonitor"}]}]})");
        dir.write("scenes/splash_screen.json", R"({"objects": [{"name": "splash"}]})");
        ASSERT_TRUE(content.load(diag));
        world.setContent(&content);
    }
    void start_scene_at(double time) {
        // The clock is set before the scene loads, because the monitor measures from the time at
        // which its scene starts.
        world.clock().time = time;
        ASSERT_TRUE(world.loadSceneNow("game"));
    }
    // Regains focus at the given clock time and tells whether the splash scene came up. The step
    // of zero length gives the scene change a frame to happen in without moving the clock. After a
    // true result the splash scene stays, so later calls say nothing new.
    bool reloads_at(double time) {
        world.clock().time = time;
        world.applicationFocus(true);
        world.step(0);
        return world.sceneName() == "splash_screen";
    }
    testing_support::TempContent dir;
    eng::Content content{dir.root()};
    eng::Diagnostics diag;
    eng::World world;
};

// The limit is 12 x 3600 = 43200 s and must be exceeded, not just reached. The earlier focus
// changes must not restart the measurement: counted from the one at 100, the last call would see
// only 43100.5 s.
TEST_F(FocusMonitor, ReloadsOnlyAfterTwelveHoursOfTheScene) {
    start_scene_at(0);
    EXPECT_FALSE(reloads_at(100));
    EXPECT_FALSE(reloads_at(43200.0)) << "exactly twelve hours is not yet over";
    EXPECT_TRUE(reloads_at(43200.5));
}

TEST_F(FocusMonitor, MeasuresFromTheSceneStartNotTheApplicationStart) {
    // 50000 is already past the limit on the application clock, so a measurement from zero would
    // reload at 50100. The scene is only 100 s old then, and reloads at an age of 43201 s.
    start_scene_at(50000);  // e.g. the scene a reload started
    EXPECT_FALSE(reloads_at(50100)) << "the application is old, the scene is young";
    EXPECT_TRUE(reloads_at(50000 + 43201.0));
}

}  // namespace
