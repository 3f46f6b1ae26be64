// The actions that tie a combat script to the task slots and the end of a ride: the loss test
// and its fail screen, the task starts, holds and finishes from inside a combat, the finish
// screen and the other one-step kinds, and the in-ride cut-scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Kind.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip_cutscene.h"
#include "game/tasks/actions/task_actions.h"
#include "game/tasks/g_event.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/world/road_builder.h"
#include "tests/game/tasks/combat_world.h"

using task_testing::combat_world;

namespace {

// The ride with a combat script of one phase, an instant probe to tell whether the script moved
// past the action under test, and the screens and message window the loss works on.
struct action_ride : combat_world {
    // The probe counts its starts. Placed behind the action under test, it stays at 0 while the
    // script is held there and reaches 1 once the script moves on.
    CA_test_instant* probe = make<CA_test_instant>("probe");
    CA_test_wait* W = make<CA_test_wait>("wait");
    nui* UI = g->NUI.get();
    message* M = g->MESSAGE.get();

    // Puts the ride into the state a loss changes: game group shown, bike riding, crashes
    // possible. Log lines are kept from the beginning, so warnings written during start_task can
    // be counted too.
    action_ride() {
        eng::Log::keepLines(200);
        UI->show_group("game");
        B->start_ride = true;
        B->ignor_crash = false;
        // The loss shows this preset; the scene's message presets may not carry it.
        if (!M->get_preset("lose_msg")) M->msg_presets.push_back(make<message_window>("lose_msg"));
    }
    // The time scale is global. Resetting it here covers a test that stops early with time at 0,
    // which would freeze the rides of the tests after it.
    ~action_ride() { eng::Time::setTimeScale(1); }

    // An asset of the action kind named `kind`, made as the content makes it.
    combat_actions* action(const std::string& kind) {
        // Goes through the kind registry by name, so a kind that is not registered, or is no
        // combat action, fails here with its name. Each call makes a separate asset, which lets
        // one script use the same kind twice, as the hold test does.
        const eng::KindInfo* k = eng::Kinds::find(kind);
        EXPECT_NE(k, nullptr) << "no kind " << kind;
        auto* a = k ? dynamic_cast<combat_actions*>(k->make()) : nullptr;
        EXPECT_NE(a, nullptr) << kind << " is no combat action";
        if (!a) return nullptr;
        a->name = kind;
        // Kept with the other assets, since the script refers to the action for as long as it
        // runs.
        assets.emplace_back(a);
        return a;
    }
    // A task that journals its slot calls, in the catalogue.
    task_recorder* recorder(const std::string& name) {
        // start_task finds tasks by name in this list, so the recorder has to be entered before it
        // is started.
        task_recorder* t = make<task_recorder>(name);
        TASK->tasks_list.push_back(t);
        return t;
    }
    // Compares whole lines of the form "held:hold_end": the task's name, a colon and the step.
    bool journal_has(const std::string& line) const {
        const auto& j = task_recorder::journal();
        return std::find(j.begin(), j.end(), line) != j.end();
    }
};

}  // namespace

// Each row pairs a condition with what the hero has. A name after "no_item_catched_" asks for that
// very box, so coins do not satisfy a demand for nitro. An unknown condition lets the script pass
// and leaves a warning.
TEST(CheckLose, TheConditionDecidesBetweenMovingOnAndTheLoss) {
    struct row {
        const char* what;
        const char* STR1;
        std::vector<std::string> caught;
        bool passenger;
        bool passes;
    };
    const row rows[] = {
        {"any box asked, none taken", "no_item_catched", {}, false, false},
        {"any box asked, one taken", "no_item_catched", {"airbox_coins"}, false, true},
        {"a named box asked, another taken", "no_item_catched_airbox_nitro", {"airbox_coins"}, false, false},
        {"a named box asked and taken", "no_item_catched_airbox_nitro", {"airbox_coins", "airbox_nitro"}, false, true},
        {"a passenger asked, none seated", "no_backbiker", {"airbox_coins"}, false, false},
        {"a passenger asked and seated", "no_backbiker", {}, true, true},
        {"a condition of no known name", "no_boss_left", {}, false, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        action_ride w;
        task_combat* C = w.combat("patrol");
        auto& P = combat_world::phase(C);
        auto& check = combat_world::add(P, w.action("CA_check_lose"));
        check.STR1 = r.STR1;
        check.STR2 = "lose_patrol_no_box";
        combat_world::add(P, w.probe);
        // Must be set before the start, because the running combat is a copy and would not see a
        // later change here.
        C->catched_items = r.caught;  // the running copy starts with them
        // Any rider fills the seat for the test, which asks only whether it is taken; the seat is
        // empty again before the ride steps on.
        if (r.passenger) w.B->BACKBIKER = w.hero;
        // The check is decided inside this call. That is why the seat can be emptied on the next
        // line without changing the outcome.
        w.TASK->start_task("patrol");
        w.B->BACKBIKER = nullptr;
        // One frame lets a script that passed the check go on to the probe; after a loss the probe
        // must still be untouched.
        w.step();

        ASSERT_NE(w.active(), nullptr);
        EXPECT_EQ(w.probe->starts, r.passes ? 1 : 0) << "the script moves on only when the condition holds";
        EXPECT_EQ(w.warnings_with("no loss condition \"no_boss_left\""), std::string(r.STR1) == "no_boss_left" ? 1 : 0);
        if (r.passes) {
            EXPECT_EQ(w.UI->cur_group, "game");
            EXPECT_FALSE(w.B->ignor_crash);
        } else {
            EXPECT_TRUE(w.B->ignor_crash) << "the hero can no longer crash";
            EXPECT_FALSE(w.B->start_ride) << "the bike rolls out";
            EXPECT_EQ(w.UI->cur_group, "") << "every screen group hidden";
            ASSERT_NE(w.M->current, nullptr);
            EXPECT_EQ(w.M->current->name, "lose_msg");
        }
    }
}

// The loss happens during start_task, since nothing was caught. After that the test only counts
// time: none at scale 0, then 64 frames up to the fail screen, and then no second one.
TEST(CheckLose, TheFailScreenComesOnceTwoSecondsOfScaledTimeLaterAndNotWhileTimeStands) {
    action_ride w;
    task_combat* C = w.combat("patrol");
    auto& P = combat_world::phase(C);
    combat_world::add(P, w.action("CA_check_lose")).STR1 = "no_item_catched";
    combat_world::add(P, w.probe);
    w.TASK->start_task("patrol");
    ASSERT_EQ(w.UI->cur_group, "");
    ASSERT_NE(w.M->GO.get(), nullptr);
    // Opened by hand, so that its closing together with the fail screen can be seen.
    w.M->GO->setActive(true);  // the loss message on screen

    // Frames of 1/32 s sum up exactly and land on the two seconds at the 64th.
    constexpr float dt = 1.0f / 32;
    eng::Time::setTimeScale(0);
    // More than nine seconds of frames, far beyond the delay, but at scale 0 they count for
    // nothing.
    w.step(300, dt);
    EXPECT_EQ(w.UI->cur_group, "") << "no fail screen while time stands still";
    EXPECT_TRUE(w.M->GO->activeSelf());

    eng::Time::setTimeScale(1);
    // 63 frames of 1/32 s make 1.96875 seconds, one frame short of the two seconds.
    w.step(63, dt);
    EXPECT_EQ(w.UI->cur_group, "");
    EXPECT_TRUE(w.M->GO->activeSelf());
    w.step(1, dt);
    EXPECT_EQ(w.UI->cur_group, "fail_roadtrip");
    EXPECT_FALSE(w.M->GO->activeSelf()) << "the loss message closed";

    // Put back as before: nothing raises the fail screen or closes the window again.
    w.UI->show_group("game");
    w.M->GO->setActive(true);
    // Another full two seconds; a delay that started over would raise the fail screen again at the
    // end of them.
    w.step(64, dt);
    EXPECT_EQ(w.UI->cur_group, "game");
    EXPECT_TRUE(w.M->GO->activeSelf());
    EXPECT_EQ(w.probe->starts, 0) << "the script stays on the loss for good";
    ASSERT_NE(w.active(), nullptr);
    // The script still stands on its first action, so the loss neither moves on nor ends the task
    // by itself.
    EXPECT_EQ(w.active()->cur_action, 0);
}

// The wait in front keeps the combat alive for two frames, so the held road can be seen first.
// Only then does the released road prove that the combat's end step ran.
TEST(EndTask, RunByTheActiveCombatWithoutBOOL1ItEndsThatCombatAtOnce) {
    action_ride w;
    task_combat* C = w.combat("fight");
    auto& P = combat_world::phase(C);
    combat_world::add(P, w.W).INT1 = 3;
    combat_world::add(P, w.action("CA_end_task")).BOOL2 = true;
    combat_world::add(P, w.probe);
    w.TASK->start_task("fight");
    w.step(2);
    ASSERT_NE(w.active(), nullptr);
    EXPECT_TRUE(w.BLD->force_hold_road) << "a running combat holds the road";
    w.step(3);
    EXPECT_EQ(w.TASK->active_task, nullptr);
    EXPECT_FALSE(w.BLD->force_hold_road) << "its end step let the road go";
    // Time enough for a script that was merely delayed to reach the probe.
    w.step(30);
    EXPECT_EQ(w.probe->starts, 0) << "the rest of the script never runs";
}

// With BOOL1 set the action turns to the slot its own combat is not in. The second pass leaves
// that slot empty, and the script must move on just the same.
TEST(EndTask, FinishingTheOtherSlotTheCombatGoesOnAndAnEmptySlotChangesNothing) {
    for (const bool with_held : {true, false}) {
        SCOPED_TRACE(with_held ? "a task held" : "the held slot empty");
        action_ride w;
        w.recorder("held");
        if (with_held) w.TASK->start_holded_task("held");
        task_combat* C = w.combat("fight");
        auto& P = combat_world::phase(C);
        auto& end = combat_world::add(P, w.action("CA_end_task"));
        end.BOOL1 = true;
        end.BOOL2 = true;
        combat_world::add(P, w.probe);
        w.TASK->start_task("fight");
        // Checked before any frame is stepped: the held task is already finished when start_task
        // returns.
        EXPECT_EQ(w.TASK->holded_task, nullptr);
        EXPECT_EQ(w.journal_has("held:hold_end"), with_held);
        w.step();
        ASSERT_NE(w.active(), nullptr);
        EXPECT_EQ(w.probe->starts, 1) << "the combat moves on";
        EXPECT_TRUE(w.BLD->force_hold_road);
    }
}

// Two combats are needed. The first moves itself to the held slot and waits there; the second ends
// itself as its first action, and that must push the waiting one on.
TEST(EndTask, ACombatThatEndsItselfHandsTheRequestToTheCombatInTheOtherSlot) {
    action_ride w;
    CA_test_instant* held_next = w.make<CA_test_instant>("held_next");
    task_combat* H = w.combat("held_fight");
    auto& HP = combat_world::phase(H);
    combat_world::add(HP, w.action("CA_hold_active_task"));
    combat_world::add(HP, w.W);  // waits until asked to move on
    combat_world::add(HP, held_next);
    w.TASK->start_task("held_fight");
    w.step();
    ASSERT_NE(w.held(), nullptr);
    // Index 1 is the wait: the hold at index 0 is done, and without a request the script stays
    // here.
    ASSERT_EQ(w.held()->cur_action, 1);

    task_combat* A = w.combat("active_fight");
    auto& AP = combat_world::phase(A);
    combat_world::add(AP, w.action("CA_end_task"));
    combat_world::add(AP, w.probe);
    w.TASK->start_task("active_fight");
    // The second combat is already gone when its own start_task returns, because its end action
    // runs during the start.
    EXPECT_EQ(w.TASK->active_task, nullptr);
    w.step(2);
    EXPECT_EQ(held_next->starts, 1) << "the held combat moved on";
    EXPECT_EQ(w.probe->starts, 0);
}

// The same action runs twice from different slots. From the active slot it moves its own combat to
// the held slot. Run from there, it moves the plain task into the held slot, and the combat that
// asked for it is pushed out.
TEST(HoldActiveTask, RunByTheHeldCombatItLetsGoOfThatCombat) {
    action_ride w;
    w.recorder("plain");
    task_combat* H = w.combat("fight");
    auto& P = combat_world::phase(H);
    combat_world::add(P, w.action("CA_hold_active_task"));
    combat_world::add(P, w.W).INT1 = 3;
    combat_world::add(P, w.action("CA_hold_active_task"));
    combat_world::add(P, w.probe);
    w.TASK->start_task("fight");
    ASSERT_EQ(w.TASK->active_task, nullptr) << "the combat moved itself to the held slot";
    ASSERT_NE(w.held(), nullptr);
    // The combat has left the active slot, so the plain task can take it while the wait of the
    // held script is still running.
    w.TASK->start_task("plain");
    w.step(10);
    ASSERT_NE(w.TASK->holded_task, nullptr);
    EXPECT_EQ(w.TASK->holded_task->name, "plain");
    EXPECT_EQ(w.TASK->active_task, nullptr);
    EXPECT_TRUE(w.journal_has("plain:hold_update")) << "the plain task runs on in the held slot";
    // The plain task was moved and not finished, so its end step must not appear in the journal.
    EXPECT_FALSE(w.journal_has("plain:end"));
    EXPECT_EQ(w.probe->starts, 0) << "the combat that ran the hold is gone";
}

// Starting a task from the active slot would replace the combat that asks for it. The combat
// therefore moves to the held slot, which costs the task held before its place.
TEST(StartTask, ACombatInTheActiveSlotGoesOnFromTheHeldSlotBesideThePlainTaskItStarted) {
    action_ride w;
    w.recorder("before");
    task_recorder* next = w.recorder("next");
    // Fills the held slot beforehand, so it can be seen what becomes of its task when the combat
    // moves in.
    w.TASK->start_holded_task("before");
    task_combat* C = w.combat("watch");
    auto& P = combat_world::phase(C);
    combat_world::add(P, w.action("CA_start_task")).TASK = next;
    combat_world::add(P, w.probe);
    w.TASK->start_task("watch");

    EXPECT_EQ(w.warnings_with("try 2 start_task next"), 1);
    ASSERT_NE(w.TASK->active_task, nullptr);
    EXPECT_EQ(w.TASK->active_task->name, "next");
    EXPECT_TRUE(w.journal_has("next:start"));
    ASSERT_NE(w.held(), nullptr);
    EXPECT_EQ(w.held()->name, "watch");
    EXPECT_FALSE(w.journal_has("before:hold_end")) << "the task held before is let go without its end step";
    w.step();
    EXPECT_EQ(w.probe->starts, 1) << "the held combat goes on with its script";
}

// Here the calling combat is already held, so it stays where it is and the new task replaces the
// run in the active slot. Unlike a displaced held task, the run gets its end step.
TEST(StartTask, OverAnObstacleRunItEndsTheRunWithoutSuccess) {
    action_ride w;
    w.recorder("run");
    task_recorder* next = w.recorder("next");
    w.recorder("origin");
    task_combat* C = w.combat("fight");
    auto& P = combat_world::phase(C);
    combat_world::add(P, w.action("CA_hold_active_task"));
    // The wait leaves time to put the run into the active slot before the script reaches its start
    // action.
    combat_world::add(P, w.W).INT1 = 2;
    combat_world::add(P, w.action("CA_start_task")).TASK = next;
    combat_world::add(P, w.probe);
    w.TASK->start_task("fight");
    ASSERT_NE(w.held(), nullptr);
    // The run stands in the active slot, started for a copy that only a success would drop.
    task* origin = w.TASK->add_task("origin");
    w.TASK->start_task("run", origin);
    w.step(6);

    EXPECT_TRUE(w.journal_has("run:end")) << "the run's end step ran";
    // Compares by pointer, so it is this very copy that must still be in the list, exactly once. A
    // successful finish would have removed it.
    EXPECT_EQ(std::count_if(w.TASK->tasks.begin(), w.TASK->tasks.end(), [&](const auto& t) { return t.get() == origin; }), 1)
        << "finished without success";
    ASSERT_NE(w.TASK->active_task, nullptr);
    EXPECT_EQ(w.TASK->active_task->name, "next");
    EXPECT_EQ(w.probe->starts, 1);
}

// Neither TASK nor CUTSCENE is filled in. The action must then act as an empty step: no task
// changes its slot, no warning is logged, and the probe starts after one frame.
TEST(TaskActions, ARecordWithoutTheSlotItsKindNeedsOnlyMovesOn) {
    for (const char* kind : {"CA_start_task", "CA_combat_cutscene"}) {
        SCOPED_TRACE(kind);
        action_ride w;
        task_combat* C = w.combat("fight");
        auto& P = combat_world::phase(C);
        combat_world::add(P, w.action(kind));
        combat_world::add(P, w.probe);
        w.TASK->start_task("fight");
        w.step();
        EXPECT_EQ(w.probe->starts, 1);
        ASSERT_NE(w.active(), nullptr);
        EXPECT_EQ(w.active()->name, "fight");
        EXPECT_EQ(w.TASK->holded_task, nullptr);
        EXPECT_EQ(w.warnings_with("try 2 start_task"), 0);
    }
}

TEST(TaskActions, TheOneStepKindsDoTheirDeedAndMoveOnAtTheNextFrame) {
    struct row {
        const char* kind;
        std::function<void(action_ride&, task_combat::combat_action&)> set_up;
        std::function<void(action_ride&)> check;
    };
    // The set-up of a row fills these and its check reads them, so they live outside the table and
    // are captured by reference. What they point to belongs to the ride of the current pass and
    // must not be used after it.
    s_event* skipping = nullptr;
    s_event* showing = nullptr;
    g_event* challenge = nullptr;
    auto nothing = [](action_ride&, task_combat::combat_action&) {};
    auto same_screen = [](action_ride& w) { EXPECT_EQ(w.UI->cur_group, "game"); };
    auto finish_screen = [](action_ride& w) { EXPECT_EQ(w.UI->cur_group, "fin_roadtrip"); };
    const row rows[] = {
        {"CA_request_cutscene", nothing, same_screen},
        {"CA_fast_trevel_to_place", nothing, same_screen},
        {"CA_fin_story_challange", nothing, same_screen},
        {"CA_show_finscreen", nothing, finish_screen},
        {"CA_fin_roadtrip", nothing, finish_screen},  // no current event
        {"CA_fin_roadtrip",
         [&](action_ride& w, task_combat::combat_action&) {
             // The counterpart to the skipping row: the finish screen appears and the part stays
             // at 2, while an event that skips the screen has its part set to -1.
             showing = w.make<s_event>("showing");
             showing->cur_roadtrip_part = 2;
             w.g->EVENT->current = showing;
         },
         [&](action_ride& w) {
             EXPECT_EQ(w.UI->cur_group, "fin_roadtrip");
             EXPECT_EQ(showing->cur_roadtrip_part, 2);
         }},
        {"CA_fin_roadtrip",
         [&](action_ride& w, task_combat::combat_action&) {
             skipping = w.make<s_event>("skipping");
             skipping->skip_fin_screen = true;
             skipping->cur_roadtrip_part = 2;
             w.g->EVENT->current = skipping;
         },
         [&](action_ride& w) {
             EXPECT_EQ(w.UI->cur_group, "game") << "no finish screen";
             EXPECT_EQ(skipping->cur_roadtrip_part, -1);
         }},
        {"CA_next_arcade_lvl", [](action_ride& w, task_combat::combat_action&) { w.g->ARCADE->arcade_speed = 1; },
         [](action_ride& w) { EXPECT_FLOAT_EQ(w.g->ARCADE->arcade_speed, 1.05f); }},
        {"CA_request_challange",
         [&](action_ride& w, task_combat::combat_action& rec) {
             // The challenge is given through the record, but the result is read from the running
             // combat, whose cur_challange must be this same object.
             challenge = w.make<g_event>("boss_down");
             rec.gEVENT = challenge;
         },
         [&](action_ride& w) {
             ASSERT_NE(w.active(), nullptr);
             EXPECT_EQ(w.active()->cur_challange, challenge);
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        action_ride w;
        task_combat* C = w.combat("fight");
        auto& P = combat_world::phase(C);
        // The record is completed before start_task, as the running combat works on a copy of the
        // script.
        r.set_up(w, combat_world::add(P, w.action(r.kind)));
        combat_world::add(P, w.probe);
        w.TASK->start_task("fight");
        EXPECT_EQ(w.probe->starts, 0) << "the request waits for the next update";
        w.step();
        EXPECT_EQ(w.probe->starts, 1);
        ASSERT_NE(w.active(), nullptr);
        EXPECT_EQ(w.active()->name, "fight");
        // The result is read after the frame that moved the script on, and before the shared state
        // is put back.
        r.check(w);
        // The event was made by this pass's ride, so the pointer is cleared while the event still
        // exists. The arcade speed goes back to 1 because one row raises it to 1.05.
        w.g->EVENT->current = nullptr;
        w.g->ARCADE->arcade_speed = 1;
    }
}

TEST(CombatCutscene, TheScriptWaitsForTheCutsceneWhileTheCombatantsKeepTheirPlaces) {
    action_ride w;
    auto* scene = w.make<s_roadtrip_cutscene>("chase_view");
    scene->parts.resize(1);
    scene->parts[0].length = 100;  // long enough to play all through the test
    // A value other than 0, so that the reset at the start can be told from a timer that was never
    // touched.
    scene->timer = 5;
    task_combat* C = w.combat("fight");
    auto& P = combat_world::phase(C);
    combat_world::add(P, w.action("CA_combat_cutscene")).CUTSCENE = scene;
    combat_world::add(P, w.probe);
    w.TASK->start_task("fight");
    EXPECT_EQ(scene->timer, 0) << "the cut-scene starts from its beginning";
    EXPECT_FALSE(scene->finished);
    // Added to the running combat after the start, as an addition to the catalogue's task would
    // not reach the copy that runs.
    npc_recorder* leaving = w.add_npc(w.active(), "leaving", false, true);
    w.step(10);
    EXPECT_EQ(w.probe->starts, 0);
    // Ten frames and ten follow steps: the combatant is updated in each frame of the cut-scene,
    // yet not removed even though it is marked as leaving.
    EXPECT_EQ(leaving->count("mid"), 10) << "the follow step without its leaving case";
    EXPECT_EQ(leaving->count("remove"), 0);
    // Ends the scene by hand instead of playing its 100 seconds; the action watches this same
    // asset, so the script is free to go on.
    scene->finished = true;
    w.step(2);
    EXPECT_EQ(w.probe->starts, 1);
}
