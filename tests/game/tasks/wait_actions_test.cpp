// The waiting combat actions on the running combat: the timed wait, the wait for the combatants
// at their places, the wait for the ride's start, the road-part wait and the counter it reads.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/Time.h"
#include "game/world/road_builder.h"
#include "tests/game/tasks/action_world.h"

using namespace combat_action_testing;

namespace {

// The frame in which `name` started, or -1.
long long start_frame(const std::string& name) {
    // The first match in the list is taken, so a name given to two probes would report just one of
    // them. Tests therefore use each probe name once in a script.
    for (const auto& s : action_probe::starts())
        if (s.name == name) return s.frame;
    return -1;
}

// Steps until the probe `name` starts; the frames stepped, or -1 past `limit`.
int frames_until(action_world& w, const std::string& name, int limit) {
    // The check follows the step, so a result of 1 means the probe had started by the end of the
    // first step. A probe already started before the call also gives 1, not 0.
    for (int i = 1; i <= limit; ++i) {
        w.step();
        if (start_frame(name) != -1) return i;
    }
    return -1;
}

// The record comes back by value: a test sets FLT1, INT1 or BOOL1 on its own copy, and has to do
// so before the copy goes into a phase.
ACT waiting(action_world& w, const char* kind) { return w.rec(w.kind(kind)); }

}  // namespace

TEST(WaitAction, RunsDownScaledTimeAndKeepsEveryCombatantAtItsPlace) {
    struct row {
        const char* what;
        float FLT1, scale;
        int frames_min, frames_max;  // -1: still waiting after 40 frames
    };
    // Half a second is 30 frames of a sixtieth. At half speed each frame takes off half as much,
    // hence 60. The upper bounds leave one frame for a remainder that rounding can keep.
    const row rows[] = {
        {"no time at all", 0, 1, 1, 1},
        {"half a second", 0.5f, 1, 30, 31},
        {"half a second at half speed", 0.5f, 0.5f, 60, 61},
        {"no time while time stands still", 0, 0, -1, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        action_world w;
        ACT wait = waiting(w, "CA_wait");
        wait.FLT1 = r.FLT1;
        w.start({action_world::make_phase({wait, w.rec(w.probe("z"))})});
        action_test_npc* fighter = w.add_npc("fighter", 1);
        action_test_npc* leaving = w.add_npc("leaving", 1, false, true);
        eng::Time::setTimeScale(r.scale);
        // A row that must not end is watched for exactly 40 frames, which the step counts below
        // rely on. The others get 100, well above the longest expected wait of 61.
        const int n = frames_until(w, "z", r.frames_max < 0 ? 40 : 100);
        if (r.frames_max < 0) {
            EXPECT_EQ(n, -1);
            // The last row holds the timer at exactly 0 and still waits, so reaching zero is not
            // enough to end: with time running, the same FLT1 of 0 ends in one frame.
            EXPECT_EQ(w.C()->timer, 0) << "nothing ran down";
            EXPECT_EQ(fighter->mid_steps, 40);
            EXPECT_EQ(leaving->leave_steps, 40) << "the follow step with its leaving case";
        } else {
            EXPECT_GE(n, r.frames_min);
            EXPECT_LE(n, r.frames_max);
            // The frame that ends the wait is included in n, so the fighter gets its step in that
            // frame too.
            EXPECT_EQ(fighter->mid_steps, n);
        }
    }
}

TEST(WaitEnePosfit, WithNoCombatantsItEndsAfterALittleMoreThanAQuarterSecond) {
    action_world w;
    w.start({action_world::make_phase({waiting(w, "CA_wait_ene_posfit"), w.rec(w.probe("z"))})});
    const int n = frames_until(w, "z", 60);
    // The lower bound is in seconds, the upper in frames: a quarter second is 15 frames of a
    // sixtieth, and one more is allowed for passing it.
    EXPECT_GE(n * w.frame_dt(), 0.25f);
    EXPECT_LE(n, 16);
}

TEST(WaitEnePosfit, ACombatantOutOfItsPlaceKeepsItWaiting) {
    struct row {
        const char* what;
        float off;
        bool hold;
        bool ends;
    };
    // The offset is measured from the place that applies to the combatant, and the tolerance lies
    // between 0.9 and 1.1. For a held one that place is the waiting place, so 8 - 17.5 = -9.5 puts
    // it at the fighting place, far outside the tolerance.
    const row rows[] = {
        {"0.9 behind its fighting place", -0.9f, false, true},
        {"0.9 ahead of it", 0.9f, false, true},
        {"1.1 ahead of it", 1.1f, false, false},
        {"held at its waiting place", 0, true, true},
        {"held, but at its fighting place", 8 - 17.5f, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        action_world w;
        w.start({action_world::make_phase({waiting(w, "CA_wait_ene_posfit"), w.rec(w.probe("z"))})});
        // This one stands in its place throughout, so the rows that keep waiting also show that
        // one fitting combatant is not enough.
        w.add_npc("in_place", 1);
        action_test_npc* n = w.add_npc("tested", 1, r.hold);
        n->off = r.off;
        // 40 frames are more than twice the 16 that an undisturbed wait may take, so a probe that
        // has not started by then is really being held back.
        EXPECT_EQ(frames_until(w, "z", 40) != -1, r.ends);
        EXPECT_GT(r.hold ? n->hold_steps : n->mid_steps, 0) << "kept at its place by the wait";
    }
}

TEST(WaitEnePosfit, AFrameOutOfPlaceStartsTheQuarterSecondAgain) {
    action_world w;
    w.start({action_world::make_phase({waiting(w, "CA_wait_ene_posfit"), w.rec(w.probe("z"))})});
    action_test_npc* n = w.add_npc("fighter", 1);
    // Ten frames are about 0.17 seconds, so the wait is well under way but short of its quarter
    // second.
    w.step(10);
    n->off = 3;
    w.step();
    EXPECT_EQ(w.C()->helper_f1, 0);
    n->off = 0;
    // Had the first ten frames been kept, about five more would do. The bound below asks for the
    // full quarter second again.
    const int n_after = frames_until(w, "z", 60);
    EXPECT_GE(n_after * w.frame_dt(), 0.25f);
}

TEST(WaitEnePosfit, ALeavingCombatantKeepsItWaitingUntilItIsSwitchedOffAndItsRecordGoes) {
    action_world w;
    w.start({action_world::make_phase({waiting(w, "CA_wait_ene_posfit"), w.rec(w.probe("z"))})});
    action_test_npc* n = w.add_npc("leaving", 1, false, true);
    // The leaving combatant has no offset set, so it is its leaving that blocks the wait, here for
    // 90 frames, or six quarter seconds.
    EXPECT_EQ(frames_until(w, "z", 90), -1);
    EXPECT_EQ(n->leave_steps, 90);
    // Switching the object off queues its record for removal. The record itself stays in NPCS
    // until the next update has run, which is why a step comes before the check for an empty list.
    n->gameObject()->setActive(false);
    ASSERT_EQ(w.C()->NPCS_to_remove.size(), 1u);
    w.step();
    EXPECT_TRUE(w.C()->NPCS.empty()) << "removed at the end of the next update";
    const int after = frames_until(w, "z", 60);
    EXPECT_NE(after, -1);
    EXPECT_LE(after, 17);
}

TEST(WaitGameStart, EndsInTheFirstStepOnceTheRideHasStartedAndKeepsLeavingCombatantsAtTheirPlace) {
    for (bool started : {true, false}) {
        SCOPED_TRACE(started ? "the ride runs" : "the ride waits");
        action_world w;
        w.BLD->GAME_START = started;
        w.start({action_world::make_phase({w.rec(w.probe("a")), waiting(w, "CA_wait_game_start"), w.rec(w.probe("z"))})});
        action_test_npc* leaving = w.add_npc("leaving", 1, false, true);
        // The probe "a" starts first, one step starts the wait and the second is the wait's own
        // first step. With the ride running, "z" starts in that same step.
        w.step(2);  // the wait starts, then its first step
        EXPECT_EQ(start_frame("z") != -1, started);
        if (started) continue;
        // (The frame of the first action's pending request ran the combat's own follow step.)
        const int left = leaving->leave_steps;
        const int kept = leaving->mid_steps;
        w.step(20);
        EXPECT_EQ(start_frame("z"), -1);
        EXPECT_EQ(leaving->leave_steps, left) << "the follow step without its leaving case";
        EXPECT_EQ(leaving->mid_steps, kept + 20);
        // The flag is read anew in each step of the wait, so a single step after it changes is
        // enough.
        w.BLD->GAME_START = true;
        w.step();
        EXPECT_NE(start_frame("z"), -1);
    }
}

TEST(WaitOnRoadCounter, WithBool1ItCountsAfreshAndEndsAfterTheThirdRoadPartForATwo) {
    action_world w;
    ACT wait = waiting(w, "CA_wait_on_road_counter");
    wait.INT1 = 2;
    wait.BOOL1 = true;
    task_combat* script = w.make_script({action_world::make_phase({wait, w.rec(w.probe("z"))})});
    // 5 is already above INT1, so the wait would end at once if its start did not set the count
    // back to 0.
    script->on_road_counter = 5;
    w.BLD->GAME_START = true;
    w.start(script);
    EXPECT_EQ(w.C()->on_road_counter, 0);
    EXPECT_TRUE(w.C()->combat_phases[0].MAIN_POOL[0].CAS->waits_for_road_parts());
    w.press(1);
    int parts = 0;
    int part_of_end = -1;
    // Parts are counted here by watching the end of the built road move, independently of the
    // counter under test.
    float built_to = w.BLD->build_road_to;
    for (int i = 0; i < 3000 && part_of_end < 0; ++i) {
        w.step();
        // This comes before the look at "z", so a part built in the very frame that ends the wait
        // is included.
        if (w.BLD->build_road_to != built_to) {
            built_to = w.BLD->build_road_to;
            ++parts;
        }
        if (start_frame("z") != -1) part_of_end = parts;
    }
    ASSERT_GE(part_of_end, 0) << "the road grew by " << parts << " parts";
    // The count has to exceed INT1, not equal it: parts one and two bring it to 1 and 2, and the
    // third makes it 3.
    EXPECT_EQ(part_of_end, 3);
}

TEST(WaitOnRoadCounter, WithoutBool1ACountAlreadyAboveEndsItInItsFirstStep) {
    action_world w;
    ACT wait = waiting(w, "CA_wait_on_road_counter");
    wait.INT1 = 2;
    task_combat* script = w.make_script({action_world::make_phase({w.rec(w.probe("a")), wait, w.rec(w.probe("z"))})});
    // BOOL1 stays unset, so the script's 3 is kept, and 3 is above 2 before any road part is
    // built.
    script->on_road_counter = 3;
    w.start(script);
    w.step(2);
    // The wait starts one frame after "a", and its first step, a frame later, ends it and starts
    // "z".
    EXPECT_EQ(start_frame("z"), start_frame("a") + 2);
}

TEST(SetOnRoadCounter, SetsTheCountAndGoesOnInTheNextFrame) {
    action_world w;
    ACT set = waiting(w, "CA_set_on_road_counter");
    set.INT1 = 7;
    w.start({action_world::make_phase({set, w.rec(w.probe("z"))})});
    // No step has run yet: the value is written while the action starts, and the request for the
    // next action waits for the following frame.
    EXPECT_EQ(w.C()->on_road_counter, 7);
    EXPECT_TRUE(w.C()->next_action_request);
    w.step();
    EXPECT_NE(start_frame("z"), -1);
}
