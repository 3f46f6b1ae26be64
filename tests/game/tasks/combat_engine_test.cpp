// The combat engine: the script's pacing (requests, the wait list, skipped records, jumps, empty
// phases, cycles of jumps), the follow step, the record removal, two combats at once and the
// win test at the end of the script.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/FieldDumper.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/combat_result.h"
#include "game/world/road_builder.h"
#include "tests/game/tasks/combat_world.h"
#include "tests/support/AllocationCounter.h"

using task_testing::combat_world;

namespace {

// The cast gives the signed type of the recorded start frames, so both can be compared without
// mixing signed and unsigned.
long long frame() { return static_cast<long long>(eng::Time::frameCount()); }

// The base world is built first, so make() can be used in the initialisers. Scripts and their
// running copies refer to these same three assets, which is why a test can read the starts and
// steps of a run straight from I, W and J.
struct combat_ride : combat_world {
    CA_test_instant* I = make<CA_test_instant>("instant");
    CA_test_wait* W = make<CA_test_wait>("wait");
    CA_test_jump* J = make<CA_test_jump>("jump");
};

}  // namespace

// Fills slots of many types with values unlike each other, so a field that the copy drops or mixes
// up shows as a difference between the two dumps. The second half changes the copy and looks at
// the asset.
TEST(CombatScript, ARunningCopyHoldsEverySlotOfTheScriptAndItsChangesStayInTheCopy) {
    combat_ride r;
    task_combat* C = r.combat("fight");
    auto& P = combat_world::phase(C, "only");
    P.RND_POOL.push_back({});
    P.RND_POOL.back().CAS = r.W;
    task_combat::combat_action& A = combat_world::add(P, r.W);
    A.GO1 = r.hero->gameObject();
    A.INT1 = 3;
    A.INT2 = -7;
    // Text of this length does not fit inside the string object itself, so the copy needs storage
    // of its own; the change to "changed" below would reach the asset if the two shared it.
    A.STR1 = "a rider with a name longer than a short string";
    A.STR3 = "x";
    A.BOOL2 = true;
    A.REPIT_TYPE = task_combat::repit_type::have_nitro;
    A.FLT2 = 0.25f;
    A.enabled = false;
    A.TASK = C;
    A.V2 = {1, 2, 3};
    A.ncm_mode = nui_control_manual::_MODE::hide;
    std::unique_ptr<task> copy = eng::Content::current()->copyOf(static_cast<task*>(C));
    ASSERT_TRUE(copy);
    EXPECT_EQ(eng::FieldDumper::reflectableJson(copy.get()), eng::FieldDumper::reflectableJson(C));
    auto* running = copy->get_task_combat();
    running->combat_phases[0].RND_POOL.clear();
    running->combat_phases[0].MAIN_POOL[0].STR1 = "changed";
    EXPECT_EQ(C->combat_phases[0].RND_POOL.size(), 1u) << "a pruned pool stays pruned in the copy only";
    EXPECT_EQ(C->combat_phases[0].MAIN_POOL[0].STR1, "a rider with a name longer than a short string");
}

// No row calls step(), so whatever is seen after start_task() happened inside that call. W must
// never start: its records are disabled, in a disabled phase or jumped over.
TEST(CombatScript, AScriptWithNothingToRunFinishesInsideItsOwnStart) {
    struct row {
        const char* why;
        void (*build)(combat_ride&, task_combat*);
    };
    for (const row& c : {
             row{"no phases", [](combat_ride&, task_combat*) {}},
             row{"records without an action", [](combat_ride&, task_combat* C) {
                     auto& P = combat_world::phase(C);
                     combat_world::add(P, nullptr);
                     combat_world::add(P, nullptr);
                 }},
             row{"a disabled record and a disabled phase", [](combat_ride& r, task_combat* C) {
                     combat_world::add(combat_world::phase(C), r.W).enabled = false;
                     auto& off = combat_world::phase(C);
                     off.enabled = false;
                     combat_world::add(off, r.W);
                 }},
             row{"a jump past the last phase", [](combat_ride& r, task_combat* C) {
                     // The script has two phases, indices 0 and 1, so a jump to 5 lands past the
                     // end and finishes the combat instead of falling through to the second phase.
                     combat_world::add(combat_world::phase(C), r.J).INT1 = 5;
                     combat_world::add(combat_world::phase(C), r.W);
                 }},
         }) {
        SCOPED_TRACE(c.why);
        combat_ride r;
        task_combat* C = r.combat("fight");
        c.build(r, C);
        r.TASK->start_task("fight");
        EXPECT_FALSE(r.TASK->active_task) << "the slot is empty again before the start returns";
        EXPECT_FALSE(r.BLD->force_hold_road) << "its end step ran";
        EXPECT_EQ(r.W->starts, 0);
    }
}

// Counted from the start frame f0: the instant actions start at f0, f0+1 and f0+2, the record
// without an action costs nothing, the jump and its target both start at f0+3, and the waiting
// action at f0+4.
TEST(CombatScript, EachInstantActionTakesAFrameAndAJumpStartsItsTargetInTheSameCall) {
    combat_ride r;
    task_combat* C = r.combat("fight");
    auto& P0 = combat_world::phase(C);
    for (int i = 0; i < 3; ++i) combat_world::add(P0, r.I);
    combat_world::add(P0, nullptr);  // skipped records take no time
    combat_world::add(P0, r.J).INT1 = 2;
    combat_world::add(combat_world::phase(C), r.W);  // jumped over
    CA_test_instant* target = r.make<CA_test_instant>("target");
    auto& P2 = combat_world::phase(C);
    combat_world::add(P2, target);
    combat_world::add(P2, r.W);

    const long long f0 = frame();
    r.TASK->start_task("fight");
    EXPECT_EQ(r.I->start_frames, (std::vector<long long>{f0})) << "the first action starts inside the start";
    r.step(2);
    EXPECT_EQ(r.I->start_frames, (std::vector<long long>{f0, f0 + 1, f0 + 2}));
    // The jump is due one frame after the third instant action, so it has not run yet; the skipped
    // record between them must not have added or saved a frame.
    EXPECT_EQ(r.J->starts, 0);
    r.step();
    EXPECT_EQ(r.J->starts, 1);
    EXPECT_EQ(target->start_frames, (std::vector<long long>{f0 + 3})) << "in the frame of the jump";
    EXPECT_EQ(r.active()->cur_phase, 2);
    EXPECT_EQ(r.W->starts, 0);
    r.step();
    EXPECT_EQ(r.W->starts, 1);
    EXPECT_EQ(r.active()->cur_action, 1);
    // W gets no step in the frame it starts, so three more frames give exactly three steps.
    r.step(3);
    EXPECT_EQ(r.W->steps, 3) << "a waiting action gets its step each frame";
    EXPECT_EQ(r.W->starts, 1);
}

// Both forms of next_action() must end the same way while the wait list holds an object: with
// false the move cannot be made at once and turns into a pending request too.
TEST(CombatScript, ARequestWaitsForTheWaitListAndIsCarriedOutInTheFirstUpdateAfterItEmpties) {
    for (bool request : {true, false}) {
        SCOPED_TRACE(request ? "a request" : "a move on while the list holds an object");
        combat_ride r;
        task_combat* C = r.combat("fight");
        auto& P = combat_world::phase(C);
        combat_world::add(P, r.W);
        combat_world::add(P, r.I);
        r.TASK->start_task("fight");
        task_combat* c = r.active();
        r.hold_wait_list();
        // The scratch values are made nonzero first, otherwise the check that they are cleared
        // would pass without anything having been done.
        c->timer = 2;
        c->helper_f1 = c->helper_f4 = 1;
        c->next_action(request);
        EXPECT_TRUE(c->next_action_request);
        EXPECT_EQ(c->timer, 0) << "the action's scratch values are cleared by the request too";
        EXPECT_EQ(c->helper_f1 + c->helper_f4, 0);
        r.step(5);
        EXPECT_EQ(r.I->starts, 0) << "nothing starts while the list holds an object";
        EXPECT_EQ(r.W->steps, 0) << "and the waiting action gets no step meanwhile";
        r.free_wait_list();
        // The frame number is read after the list is freed and before the step, so f + 1 says that
        // the very next update carries the request out, with no extra frame of delay.
        const long long f = frame();
        r.step();
        EXPECT_EQ(r.I->start_frames, (std::vector<long long>{f + 1}));
    }
}

TEST(CombatScript, ThePartNoticeReachesTheCurrentActionUnlessARequestIsPending) {
    combat_ride r;
    task_combat* C = r.combat("fight");
    combat_world::add(combat_world::phase(C), r.W);
    r.TASK->start_task("fight");
    r.hold_wait_list();
    r.TASK->check_buildroadEV();
    EXPECT_EQ(r.W->road_parts, 1) << "the wait list does not hold the notice back";
    // The list is still held, so this request stays pending and the second notice meets it; the
    // counter staying at 1 shows that the notice was not passed on.
    r.active()->next_action();
    r.TASK->check_buildroadEV();
    EXPECT_EQ(r.W->road_parts, 1) << "a pending request does";
}

// Each row gives one combatant and the step it must get in two states. Leaving comes before
// holding in the follow step, so holding_leaver gets "remove" there, yet the action's base step
// looks at the hold alone and gives it "hold".
TEST(CombatScript, TheFollowStepLeavesHoldsOrFightsAndTheBaseStepHasNoLeaving) {
    struct expect {
        const char* name;
        bool hold, remove;
        const char* pending;  // the follow step while a request waits
        const char* acting;   // the base per-frame step of the current action
    };
    const expect rows[] = {{"fighter", false, false, "mid", "mid"},
                           {"holder", true, false, "hold", "hold"},
                           {"leaver", false, true, "remove", "mid"},
                           {"holding_leaver", true, true, "remove", "hold"}};
    combat_ride r;
    task_combat* C = r.combat("fight");
    combat_world::add(combat_world::phase(C), r.W);
    std::vector<npc_recorder*> npcs;
    // The records go into the script before it starts, and the running copy's records still point
    // at the same recorders, so their calls can be read here.
    for (const expect& e : rows) npcs.push_back(r.add_npc(C, e.name, e.hold, e.remove));
    r.TASK->start_task("fight");
    r.step();
    for (size_t i = 0; i < npcs.size(); ++i)
        EXPECT_EQ(npcs[i]->calls, std::vector<std::string>{rows[i].acting}) << rows[i].name;
    // The calls of the acting frame are dropped, so each list then holds what the one frame with
    // the wait list held has added. No request is made: the held list by itself brings the follow
    // step.
    for (npc_recorder* n : npcs) n->calls.clear();
    r.hold_wait_list();
    r.step();
    for (size_t i = 0; i < npcs.size(); ++i)
        EXPECT_EQ(npcs[i]->calls, std::vector<std::string>{rows[i].pending}) << rows[i].name;
}

// Removal has two stages: switching off puts the combatant on NPCS_to_remove, and the end of the
// combat's update takes it out of NPCS. The list therefore does not shrink while the update may
// still be going through it.
TEST(CombatScript, ASwitchedOffCombatantLeavesTheRecordsAtTheEndOfTheCombatsNextUpdate) {
    combat_ride r;
    task_combat* C = r.combat("fight");
    combat_world::add(combat_world::phase(C), r.W);
    r.TASK->start_task("fight");
    task_combat* c = r.active();
    npc_recorder* a = r.add_npc(c, "a");
    npc_recorder* b = r.add_npc(c, "b", false, true);
    b->off_when_leaving = true;
    r.add_npc(c, "c");

    a->setEnabled(false);  // between two frames
    ASSERT_EQ(c->NPCS_to_remove.size(), 1u);
    EXPECT_EQ(c->NPCS.size(), 3u) << "still listed until the combat's update";
    r.step();
    ASSERT_EQ(c->NPCS.size(), 2u);
    EXPECT_EQ(c->NPCS[0].name, "b");
    EXPECT_TRUE(c->NPCS_to_remove.empty());

    // Switched off by its own leaving step, inside the combat's update: gone at its end.
    r.hold_wait_list();
    r.step();
    EXPECT_EQ(b->calls, (std::vector<std::string>{"mid", "remove", "off"}));
    ASSERT_EQ(c->NPCS.size(), 1u);
    EXPECT_EQ(c->NPCS[0].name, "c");
}

// Steps look for combatants in the combat that is current, which is the active one, even when the
// held combat runs them. So active_npc is moved twice in an update, once for each combat, and
// held_npc not at all.
TEST(CombatScript, WithACombatInEachSlotTheActiveOneIsTheCurrentOneForTheHeldOnesSteps) {
    combat_ride r;
    CA_test_wait* held_wait = r.make<CA_test_wait>("held_wait");
    task_combat* H = r.combat("held_fight");
    auto& HP = combat_world::phase(H);
    combat_world::add(HP, held_wait);
    combat_world::add(HP, r.I);
    task_combat* A = r.combat("active_fight");
    combat_world::add(combat_world::phase(A), r.W);

    r.TASK->start_task("held_fight");
    r.TASK->hold_active_task();
    r.TASK->start_task("active_fight");
    task_combat* h = r.held();
    task_combat* a = r.active();
    ASSERT_TRUE(h && a);
    npc_recorder* mine = r.add_npc(h, "held_npc");
    npc_recorder* theirs = r.add_npc(a, "active_npc");

    // update_tasks() is called by itself, so exactly one task update runs and the counts below
    // belong to it.
    r.TASK->update_tasks();
    EXPECT_EQ(held_wait->steps, 1);
    EXPECT_EQ(theirs->calls, (std::vector<std::string>{"mid", "mid"})) << "both combats' steps move the active one's npcs";
    EXPECT_TRUE(mine->calls.empty());

    // The held combat's request: its follow step moves the active combat's npcs; then its own
    // cursor goes on, and its next action asks the active combat to go on.
    theirs->calls.clear();
    h->next_action_request = true;
    r.TASK->update_tasks();
    EXPECT_EQ(theirs->calls, (std::vector<std::string>{"mid", "mid"}));
    EXPECT_TRUE(mine->calls.empty());
    EXPECT_EQ(h->cur_action, 1);
    EXPECT_EQ(r.I->starts, 1);
    EXPECT_FALSE(h->next_action_request);
    // The instant action runs from the held script but requests the next action of the current
    // combat. The flag is still set here, so the active combat has yet to carry it out when the
    // update ends.
    EXPECT_TRUE(a->next_action_request);
}

// The flag sits on the action's asset and the name on the record's STR1. Both are needed: with no
// "foe" recorded, the action goes on at the first update if the flag is set and waits for good if
// it is not.
TEST(CombatScript, AnActionEndsByItselfOnceNoRecordCarriesItsNameOnlyWhenItsAssetSaysSo) {
    struct row {
        const char* why;
        bool flag;
        bool record;
        bool ends_first_update;
    };
    for (const row& c : {row{"no record ever", true, false, true}, row{"without the flag", false, false, false},
                         row{"the record is there", true, true, false}}) {
        SCOPED_TRACE(c.why);
        combat_ride r;
        r.W->update_noene_str1_next = c.flag;
        task_combat* C = r.combat("fight");
        auto& P = combat_world::phase(C);
        combat_world::add(P, r.W).STR1 = "foe";
        combat_world::add(P, r.I);
        npc_recorder* foe = c.record ? r.add_npc(C, "foe") : nullptr;
        r.TASK->start_task("fight");
        r.step();
        EXPECT_EQ(r.I->starts, c.ends_first_update ? 1 : 0);
        r.step(3);
        EXPECT_EQ(r.I->starts, c.ends_first_update ? 1 : 0);
        if (!foe) continue;
        // The record leaves at the end of the next update, after that update's check.
        foe->setEnabled(false);
        r.step();
        EXPECT_EQ(r.I->starts, 0);
        r.step();
        EXPECT_EQ(r.I->starts, 1);
    }
}

// The instant action's request leads into a phase with no records. The cursor stays there and the
// request is used up, so nothing is left that could move the script by itself, yet the combat
// keeps its slot.
TEST(CombatScript, AnEmptyPhaseParksTheScriptUntilAJumpFromOutside) {
    combat_ride r;
    task_combat* C = r.combat("fight");
    combat_world::add(combat_world::phase(C), r.I);
    combat_world::phase(C, "parking");
    combat_world::add(combat_world::phase(C, "after"), r.W);
    r.TASK->start_task("fight");
    task_combat* c = r.active();
    npc_recorder* n = r.add_npc(c, "foe");
    r.step();  // the request is carried out into the empty phase
    EXPECT_EQ(c->cur_phase, 1);
    EXPECT_FALSE(c->next_action_request);
    // The step that entered the phase may have moved the combatant, so its calls are dropped
    // before the ten parked frames are counted.
    n->calls.clear();
    r.step(10);
    EXPECT_TRUE(n->calls.empty()) << "no follow step and no action step while parked";
    EXPECT_EQ(r.active(), c) << "still running";
    c->goto_phase("after");  // a message button
    EXPECT_EQ(r.W->starts, 1);
}

// W ends after its one step and J starts in that same update, so one step() shows the result of
// each jump. A name that is found counts over index 0, as the second row shows; an unknown name
// runs the first phase again, which gives W its second start.
TEST(CombatScript, JumpsByIndexAndByName) {
    struct row {
        const char* why;
        int index;
        const char* name;
        int wait_starts;   // the first phase's waiting action, after its one step and the jump
        int other_starts;  // the second phase's
        int phase_after;
    };
    for (const row& c : {row{"by index", 1, "", 1, 1, 1}, row{"by name", 0, "second", 1, 1, 1},
                         row{"to an unknown name: the phase again", 0, "nope", 2, 0, 0},
                         row{"to a negative index: no jump, the next record", -1, "", 1, 0, 0}}) {
        SCOPED_TRACE(c.why);
        combat_ride r;
        CA_test_wait* other = r.make<CA_test_wait>("other");
        task_combat* C = r.combat("fight");
        auto& P0 = combat_world::phase(C, "first");
        combat_world::add(P0, r.W).INT1 = 1;
        auto& jump = combat_world::add(P0, r.J);
        jump.INT1 = c.index;
        jump.STR2 = c.name;
        combat_world::add(P0, r.I);
        combat_world::add(combat_world::phase(C, "second"), other);
        r.TASK->start_task("fight");
        r.step();
        EXPECT_EQ(r.J->starts, 1);
        EXPECT_EQ(r.W->starts, c.wait_starts);
        EXPECT_EQ(other->starts, c.other_starts);
        EXPECT_EQ(r.active()->cur_phase, c.phase_after);
        // No jump was made, so the cursor moves on as after any instant action: a request now, and
        // the record behind the jump one frame later.
        if (c.index < 0) {
            EXPECT_TRUE(r.active()->next_action_request) << "taken as a condition that does not hold";
            r.step();
            EXPECT_EQ(r.I->starts, 1);
        }
    }
}

// A jump starts its target in the same call, so jumps that lead back to each other would never
// return. The run stops after 1000 starts and leaves a request for the next frame to go on from.
TEST(CombatScript, ACycleOfJumpsThatNeverWaitsReturnsAndGoesOnNextFrameWithOneWarning) {
    for (bool two_phases : {false, true}) {
        SCOPED_TRACE(two_phases ? "two phases jumping to each other" : "a phase repeating itself");
        combat_ride r;
        // The log must keep its lines before the combat starts, since the warning comes during the
        // start and is counted from the kept lines at the end.
        eng::Log::keepLines(64);
        task_combat* C = r.combat("loop");
        if (two_phases) {
            combat_world::add(combat_world::phase(C), r.J).INT1 = 1;
            combat_world::add(combat_world::phase(C), r.J).INT1 = 0;
        } else {
            combat_world::add(combat_world::phase(C), r.J).BOOL1 = true;
        }
        r.TASK->start_task("loop");
        ASSERT_NE(r.active(), nullptr);
        // Both phases use the same J asset, so in the second case its counter holds the jumps of
        // the two together: 1000 in all, not 1000 each.
        EXPECT_EQ(r.J->starts, 1000);
        EXPECT_TRUE(r.active()->next_action_request);
        r.step();
        EXPECT_EQ(r.J->starts, 2000) << "the next frame goes on";
        r.step();
        EXPECT_EQ(r.warnings_with("jumps without waiting"), 1);
    }
}

// A box taken in a fight is noted by its name; a name longer than a short text goes into room the
// fight made as it started, not into new memory in the middle of the ride.
TEST(CombatScript, ABoxTakenInAFightIsNotedInRoomMadeAtItsStart) {
    combat_ride r;
    task_combat* C = r.combat("boxes");
    combat_world::add(combat_world::phase(C), r.J);
    r.TASK->start_task("boxes");
    ASSERT_NE(r.active(), nullptr);
    // At 18 characters the name is longer than the 15 that some standard libraries keep inside the
    // string. It is built before the first count, so its own memory is not part of the comparison.
    const std::string name = "airbox_perk_shield";
    const std::uint64_t before = testing_support::allocationCount();
    r.active()->note_caught(name);
    r.active()->note_caught(name);
    EXPECT_EQ(testing_support::allocationCount(), before);
    // The same box noted twice gives two entries; the list is not a set.
    EXPECT_EQ(r.active()->catched_items, (std::vector<std::string>{name, name}));

    // The fight again, on its last copy reset: the names noted went back to the room.
    r.TASK->finish_active_task(false);
    r.step();
    r.TASK->start_task("boxes");
    ASSERT_NE(r.active(), nullptr);
    ASSERT_TRUE(r.active()->catched_items.empty());
    const std::uint64_t again = testing_support::allocationCount();
    // Three names are one more than the last run noted, so the room has to hold more than the two
    // that went back to it.
    for (int i = 0; i < 3; ++i) r.active()->note_caught(name);
    EXPECT_EQ(testing_support::allocationCount(), again);
    EXPECT_EQ(r.active()->catched_items.size(), 3u);
}

// A combat started again after its slot let it go runs as a fresh copy would, though the
// controller resets its last copy in place: the asset's fields as they are now, nothing the last
// run gathered, and its cycle warned of again.
TEST(CombatScript, ACombatStartedAgainRunsAsAFreshCopyOfItsAsset) {
    combat_ride r;
    eng::Log::keepLines(64);
    task_combat* C = r.combat("loop");
    combat_world::add(combat_world::phase(C), r.J).BOOL1 = true;
    r.TASK->start_task("loop");
    ASSERT_NE(r.active(), nullptr);
    // Marks of three sorts are left on the running copy, a list entry, a counter and a name inside
    // a phase, so a reset that misses one of these levels shows below.
    r.active()->catched_items.push_back("box");
    r.active()->attak_count = 3;
    r.active()->combat_phases[0].name = "renamed";
    r.step();
    EXPECT_EQ(r.warnings_with("jumps without waiting"), 1);
    r.TASK->finish_active_task(false);
    ASSERT_EQ(r.active(), nullptr);

    // Changed on the asset between the runs: a reset that went back to the values of the first
    // start would not show the 7.
    C->attak_count_max = 7;
    // J has 2000 starts by now, 1000 from the start and 1000 from the step, so the new run is
    // measured as the growth from here.
    const int starts = r.J->starts;
    r.TASK->start_task("loop");
    ASSERT_NE(r.active(), nullptr);
    EXPECT_EQ(r.J->starts, starts + 1000) << "the script runs from its start";
    EXPECT_TRUE(r.active()->catched_items.empty());
    EXPECT_EQ(r.active()->attak_count, 0);
    EXPECT_EQ(r.active()->attak_count_max, 7) << "the asset as it is now";
    EXPECT_EQ(r.active()->combat_phases[0].name, C->combat_phases[0].name);
    EXPECT_EQ(r.active()->name, "loop");
    r.step();
    EXPECT_EQ(r.warnings_with("jumps without waiting"), 2) << "a fresh run warns of its cycle again";
}

// Calls the win test directly on a running combat, without ending its script. Conditions are gone
// through in order and one that fails loses: in the row of three, the empty one is passed over,
// the taken item holds, and CR_alive then turns it into a loss.
TEST(CombatWin, NoConditionsWinAnAliveConditionLosesAndOnlyAWinResetsTheRoadAndRequests) {
    struct row {
        const char* why;
        std::vector<const char*> conditions;  // kinds; "" is a condition without one
        bool smooth_reset;
        bool won;
    };
    const std::vector<row> rows = {
        {"no conditions", {}, true, true},
        {"alive", {"CR_alive"}, true, false},
        {"a condition without a kind is passed over", {""}, true, true},
        {"no item taken", {"CR_item_catched"}, true, false},
        {"an item taken", {"CR_item_catched*"}, true, true},
        {"the bike of that name captured", {"CR_bike_catched*"}, true, true},
        {"a host saved", {"CR_host_saved*"}, true, true},
        {"the first failing one decides", {"", "CR_item_catched*", "CR_alive"}, true, false},
        {"a win that keeps the road's smoothing", {}, false, true},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.why);
        combat_ride r;
        task_combat* C = r.combat("fight");
        combat_world::add(combat_world::phase(C), r.W);
        C->fin_story_challenge_if_win = true;
        C->reset_road_smooth_if_end = c.smooth_reset;
        eng::GameObject* bike_tpl = r.world.createObject("bike_dune");
        for (const char* kind : c.conditions) {
            C->combat_conditions.emplace_back();
            auto& cc = C->combat_conditions.back();
            const std::string k = kind;
            if (k == "CR_alive") cc.CR = r.make<CR_alive>("alive");
            // The prefix is compared, not the whole text, so the kind is chosen the same way with
            // or without the star that marks what the hero did.
            if (k.rfind("CR_item_catched", 0) == 0) cc.CR = r.make<CR_item_catched>("item");
            if (k.rfind("CR_bike_catched", 0) == 0) {
                cc.CR = r.make<CR_bike_catched>("bike");
                cc.GO1 = bike_tpl;
            }
            if (k.rfind("CR_host_saved", 0) == 0) cc.CR = r.make<CR_host_saved>("host");
            if (k.back() == '*') {  // what the hero did
                // Written to the asset before the start, so the running copy begins with them. The
                // wanted bike_dune stands second in its list, so a test that looked at the first
                // entry alone would fail.
                C->catched_items = {"box"};
                C->catched_bikes = {"bike_raven", "bike_dune"};
                C->saved_hosts = {"nomad"};
            }
        }
        r.TASK->start_task("fight");
        // Set after the start, so nothing done there can overwrite them, and to a value other than
        // the 1 that a reset gives. A win with reset_road_smooth_if_end set must read 1; a loss,
        // or a win without it, must still read 0.25.
        r.BLD->road_bld_Zsmooth = r.BLD->road_bld_Ysmooth = 0.25f;
        task_combat* running = r.active();
        EXPECT_EQ(running->check_win_conditions(), c.won);
        EXPECT_EQ(running->next_action_request, c.won) << "the story challenge's request";
        const float smooth = c.won && c.smooth_reset ? 1.0f : 0.25f;
        EXPECT_FLOAT_EQ(r.BLD->road_bld_Zsmooth, smooth);
        EXPECT_FLOAT_EQ(r.BLD->road_bld_Ysmooth, smooth);
    }
}

// Some caught bike is not enough: raven leaves the condition open until dune is added. The second
// name goes to the running copy, and the same check gives a new answer because it reads the list
// afresh each time.
TEST(CombatWin, TheBikeConditionWithATemplateAsksForThatBike) {
    combat_ride r;
    task_combat* C = r.combat("fight");
    combat_world::add(combat_world::phase(C), r.W);
    C->combat_conditions.emplace_back();
    C->combat_conditions.back().CR = r.make<CR_bike_catched>("bike");
    C->combat_conditions.back().GO1 = r.world.createObject("bike_dune");
    C->catched_bikes = {"bike_raven"};
    r.TASK->start_task("fight");
    EXPECT_FALSE(r.active()->check_win_conditions());
    r.active()->catched_bikes.push_back("bike_dune");
    EXPECT_TRUE(r.active()->check_win_conditions());
}

// The held combat is ended while another one is active, so the result has to reach the held slot
// and leave the active combat in its place. The two runs differ in a CR_alive condition, which
// makes the ending a loss.
TEST(CombatWin, TheEndOfAHeldCombatsScriptFinishesTheHeldSlotWithTheResult) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        combat_ride r;
        task_combat* H = r.combat("held_fight");
        combat_world::add(combat_world::phase(H), r.W);
        H->fin_story_challenge_if_win = true;
        if (!won) {
            H->combat_conditions.emplace_back();
            H->combat_conditions.back().CR = r.make<CR_alive>("alive");
        }
        CA_test_wait* active_wait = r.make<CA_test_wait>("active_wait");
        task_combat* A = r.combat("active_fight");
        combat_world::add(combat_world::phase(A), active_wait);
        task* original = r.TASK->add_task("held_fight");

        // The original from the task list is handed over with the name; the end of the run uses
        // it, taking it off the list after a win and leaving it there after a loss.
        r.TASK->start_task("held_fight", original);
        r.TASK->hold_active_task();
        r.TASK->start_task("active_fight");
        task_combat* a = r.active();
        // A jump past the end from outside any task step (a message button).
        r.held()->goto_phase(7);
        EXPECT_FALSE(r.TASK->holded_task);
        EXPECT_EQ(r.active(), a);
        EXPECT_EQ(r.TASK->tasks.empty(), won) << "a win drops the original";
        EXPECT_EQ(a->next_action_request, won) << "the request goes to the current combat";
    }
}

TEST(CombatWin, AnActiveCombatEndedFromOutsideItsStepsLetsItsSlotGo) {
    combat_ride r;
    task_combat* C = r.combat("fight");
    combat_world::add(combat_world::phase(C), r.W);
    r.TASK->start_task("fight");
    // The script has one phase, index 0, so 1 is the first index past the end. The call comes from
    // the test, outside any update, and must finish the combat before it returns.
    r.active()->goto_phase(1);  // the last phase is done
    EXPECT_FALSE(r.TASK->active_task);
    EXPECT_FALSE(r.BLD->force_hold_road);
    // Two more frames run with the slot empty, so a later update that still relied on the ended
    // combat would show up here.
    r.step(2);
}
