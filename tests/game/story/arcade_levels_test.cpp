// Arcade levels: the best level kept coded on the device, level progress per road section and
// its cap, the swallowed section after a level-up, the boss falling due and drawn, the speed
// steps, the loop levels, the developer's endless level, and the ride reset that empties or keeps
// the added tasks and deals the shuffled boss tasks. Gaps in the authored level data (too many
// boss tasks, a level without bosses, no loop levels) neither crash nor read out of range.
#include <gtest/gtest.h>

#include <limits>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/tasks/actions/task_actions.h"
#include "game/tasks/task.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui_arcade_progress_bar.h"
#include "game/ui/nui_controller.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// The shipped scene with an arcade event current, no stored best level, and levels of our own:
// three ordered ones of boss scores 3, 4 and 5, each with two bosses, and two loop levels.
struct arcade_world {
    // Declared first because the pointers below are read from it. It is also destroyed last, after
    // the event and the tasks, which belong to this fixture.
    ride_world r;
    game_state* S = r.g->GSTATE.get();
    arcade* A = r.g->ARCADE.get();
    event_controller* EV = r.g->EVENT.get();
    task_controller* TASK = r.g->TASK.get();
    debug* DBG = r.g->DBG.get();
    s_event event;
    // Owns the tasks made by t(). The level lists hold plain pointers to them, so an entry must
    // not be dropped while a level still uses it.
    std::map<std::string, std::unique_ptr<task>> tasks;

    // The stored values are wiped first so that no best level is left from another test. The boss
    // pool is emptied before clear_arcade(), which would otherwise deal its tasks over the first
    // bosses named here. The reset comes last and starts the run at level 0.
    arcade_world() {
        OrvoPrefs::DeleteAll();
        EV->current = &event;
        event.arcade = true;
        DBG->arcade_infinity_lvl = false;
        A->boss_tasks.clear();
        A->LVLS = {{"one", 3, {t("one_a"), t("one_b")}}, {"two", 4, {t("two_a"), t("two_b")}}, {"three", 5, {t("three_a"), t("three_b")}}};
        A->LoopLVL = {{"loop_a", 2, {t("loop_a_boss")}}, {"loop_b", 6, {t("loop_b_boss")}}};
        S->clear_arcade();
    }
    // The event is a member and is gone before the world is, so the controller must let go of it
    // here.
    ~arcade_world() {
        EV->current = nullptr;
        DBG->arcade_infinity_lvl = false;
    }
    // Makes the task on first use and returns the same one for that name afterwards, which is why
    // tests can compare pointers such as w.t("one_b") with a level's bosses.
    task* t(const std::string& name) {
        auto& p = tasks[name];
        if (!p) {
            p = std::make_unique<task>();
            p->name = name;
        }
        return p.get();
    }
    // Each call stands for one finished road section.
    void sections(int n) {
        for (int i = 0; i < n; ++i) S->arcade_addLVLprogress();
    }
    float progress() const { return A->CURLVLprogress; }
};

}  // namespace

TEST(ArcadeLevels, TheBestLevelIsStoredCodedAndOnlyEverRises) {
    arcade_world w;
    EXPECT_FALSE(OrvoPrefs::HasKey("arcade_best"));
    EXPECT_EQ(w.A->BESTARCADELVL(), 0) << "never stored";

    // CURLVL counts from 0 and the stored best from 1, so the first level-up, to CURLVL 1, stores
    // 2.
    w.S->arcade_next_lvl();
    EXPECT_FLOAT_EQ(OrvoPrefs::GetFloat("arcade_best"), w.r.g->code(2)) << "the level number 2, coded";
    EXPECT_NE(OrvoPrefs::GetFloat("arcade_best"), 2.0f) << "never the plain number";
    EXPECT_EQ(w.A->BESTARCADELVL(), 2);

    // A stored 5 outlives a later run that only reaches the second level.
    OrvoPrefs::SetFloat("arcade_best", w.r.g->code(5));
    // The reset takes back the run but not the stored best.
    w.S->clear_arcade();
    w.S->arcade_next_lvl();
    EXPECT_FLOAT_EQ(OrvoPrefs::GetFloat("arcade_best"), w.r.g->code(5));
    EXPECT_EQ(w.A->BESTARCADELVL(), 5);
    // The run stands at level number 2, so these four steps pass 3, 4 and 5, which leave the best
    // at 5, and end at 6, the first to beat it.
    for (int i = 0; i < 4; ++i) w.S->arcade_next_lvl();
    EXPECT_EQ(w.A->BESTARCADELVL(), 6) << "level 6 beats it";

    // A damaged best (not a number, endless, far past any level, or below level 0) counts as
    // none, so the next level reached is stored over it.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e38f, w.r.g->code(-3)}) {
        OrvoPrefs::SetFloat("arcade_best", bad);
        EXPECT_EQ(w.A->BESTARCADELVL(), 0) << bad;
        // The run goes on from level number 6, so the four passes reach 7 to 10, and each has to
        // replace the bad value put in just before.
        w.S->arcade_next_lvl();
        EXPECT_GT(w.A->BESTARCADELVL(), 0) << bad;
    }
}

TEST(ArcadeLevels, ProgressCountsSectionsUpToTheBossScoreAndSkipsTheFirstSectionOfALevel) {
    arcade_world w;
    nui_arcade_progress_bar* bar = w.r.g->NUIcontroller->arcadePB.get();
    // Level "one" has a boss score of 3 and a fresh run swallows no section, so two sections leave
    // it one short.
    w.sections(2);
    EXPECT_FLOAT_EQ(w.progress(), 2);
    EXPECT_FALSE(w.S->check_arcade_boss_task());
    w.sections(1);
    EXPECT_FLOAT_EQ(w.progress(), 3);
    EXPECT_TRUE(w.S->check_arcade_boss_task()) << "progress equals the boss score";

    // Puts the bar back to its hidden state, so that it would be seen if the sections past the cap
    // showed it again.
    bar->reset();
    w.sections(4);
    EXPECT_FLOAT_EQ(w.progress(), 3) << "capped at the boss score";
    EXPECT_FALSE(bar->GO->activeSelf()) << "at the boss score the bar is not shown again";
    EXPECT_TRUE(w.S->check_arcade_boss_task()) << "the boss stays due";

    w.S->arcade_next_lvl();
    EXPECT_FLOAT_EQ(w.progress(), 0);
    EXPECT_EQ(w.A->CURLVL, 1);
    // The level-up set skip_addLVLprogress. This section uses the flag up instead of counting, and
    // the one after it counts as usual.
    w.sections(1);
    EXPECT_FLOAT_EQ(w.progress(), 0) << "the first section after the level-up is swallowed";
    EXPECT_FALSE(w.A->skip_addLVLprogress);
    w.sections(1);
    EXPECT_FLOAT_EQ(w.progress(), 1);

    // Outside an arcade event nothing counts and no boss is due.
    w.A->CURLVLprogress = 4;
    // The progress of 4 set above equals the boss score of level "two", so the event alone decides
    // that no boss is due.
    w.event.arcade = false;
    w.sections(1);
    EXPECT_FALSE(w.S->check_arcade_boss_task());
    // Having no current event at all must give the same result as an event that is not an arcade
    // one.
    w.EV->current = nullptr;
    w.sections(1);
    EXPECT_FALSE(w.S->check_arcade_boss_task());
    EXPECT_FLOAT_EQ(w.progress(), 4);
}

TEST(ArcadeLevels, ALevelOfBossScoreZeroHasItsBossDueAtOnce) {
    arcade_world w;
    w.A->LVLS[0].boss_score = 0;
    // Progress 0 already equals the score of 0, and the cap then keeps it at 0 through the
    // sections that follow.
    EXPECT_TRUE(w.S->check_arcade_boss_task());
    w.sections(3);
    EXPECT_FLOAT_EQ(w.progress(), 0);
    EXPECT_TRUE(w.S->check_arcade_boss_task());
}

TEST(ArcadeLevels, TheEndlessLevelSwitchLeavesProgressAtOneAfterEverySectionEnd) {
    arcade_world w;
    w.DBG->arcade_infinity_lvl = true;
    w.sections(3);
    EXPECT_FLOAT_EQ(w.progress(), 1);
    EXPECT_FALSE(w.S->check_arcade_boss_task()) << "boss score 3";
    w.S->arcade_next_lvl();
    // Without the switch this section would be swallowed and leave 0; with it the progress is put
    // to 1 even then.
    w.sections(1);
    EXPECT_FLOAT_EQ(w.progress(), 1) << "also after a swallowed step";
    w.A->LVLS[1].boss_score = 1;
    EXPECT_TRUE(w.S->check_arcade_boss_task()) << "due only in a level of boss score 1";
}

TEST(ArcadeLevels, EachLevelUpRaisesTheSpeedToTheCapAndNamesTheNewLevel) {
    arcade_world w;
    EXPECT_EQ(w.A->cur_id, "");
    // The speed is 1 + 0.05 per level-up up to 1.3. The sixth step reaches 1.30, and the seventh
    // would be 1.35 but stays there. The names run through the ordered levels first and then
    // alternate between the two loop levels.
    const struct {
        float speed;
        const char* cur_id;
    } steps[] = {{1.05f, "two"}, {1.10f, "three"}, {1.15f, "loop_a"}, {1.20f, "loop_b"},
                 {1.25f, "loop_a"}, {1.30f, "loop_b"}, {1.30f, "loop_a"}, {1.30f, "loop_b"}};
    int level = 0;
    for (const auto& s : steps) {
        w.S->arcade_next_lvl();
        // The level is counted up inside the trace line, and the CURLVL check below depends on it.
        SCOPED_TRACE(++level);
        EXPECT_NEAR(w.A->arcade_speed, s.speed, 1e-5f);
        // The comparison above lets the speed lie slightly over its value; this one does not let
        // it pass the cap at all.
        EXPECT_LE(w.A->arcade_speed, 1.3f);
        EXPECT_EQ(w.A->cur_id, s.cur_id);
        EXPECT_EQ(w.A->CURLVL, level);
    }
}

TEST(ArcadeLevels, LevelsPastTheOrderedOnesCycleThroughTheLoopLevels) {
    arcade_world w;
    const char* expected[] = {"one", "two", "three", "loop_a", "loop_b", "loop_a", "loop_b"};
    for (int i = 0; i < 7; ++i) {
        // The index is set directly, so the level must follow from CURLVL alone. Past the three
        // ordered levels it is (i - 3) modulo 2: 5 gives 0, "loop_a", and 6 gives 1, "loop_b".
        w.A->CURLVL = i;
        EXPECT_EQ(w.S->arcadeLVL().name, expected[i]) << i;
    }
}

TEST(ArcadeLevels, ADueBossIsDrawnFromTheCurrentLevelsBosses) {
    arcade_world w;
    w.A->CURLVL = 1;
    w.A->CURLVLprogress = 4;
    ASSERT_TRUE(w.S->check_arcade_boss_task());
    // A fixed seed makes the 40 draws the same on every run, so finding both bosses does not
    // depend on luck.
    eng::Random::seed(5);
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        task* boss = w.S->get_arcade_boss_task();
        ASSERT_NE(boss, nullptr);
        drawn.insert(boss->name);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{w.A->LVLS[1].bosses[0]->name, "two_b"})) << "both bosses come up, no other";

    w.A->CURLVL = 4;  // the second loop level
    // Index 4 is 4 - 3 = 1 in the loop list, "loop_b", whose boss score is 6. It has a single
    // boss, so the draw can be compared directly.
    w.A->CURLVLprogress = 6;
    EXPECT_TRUE(w.S->check_arcade_boss_task());
    EXPECT_EQ(w.S->get_arcade_boss_task(), w.t("loop_b_boss"));
}

TEST(ArcadeLevels, TheResetEmptiesTheAddedTasksOnlyAfterALevelUp) {
    arcade_world w;
    ASSERT_NE(w.TASK->add_task("obstacle_run"), nullptr);
    // CURLVL is still 0 here, and the reset goes by that when it decides whether to keep the added
    // tasks.
    w.S->clear_arcade();
    EXPECT_EQ(w.TASK->tasks.size(), 1u) << "a run still at the first level keeps them";

    w.S->arcade_next_lvl();
    // The first of the two sections is swallowed and the second counts, so the reset has a
    // progress of 1 to clear as well as the level and the speed of 1.05.
    w.sections(2);
    w.S->clear_arcade();
    EXPECT_TRUE(w.TASK->tasks.empty()) << "a run past a level-up empties them";
    EXPECT_EQ(w.A->CURLVL, 0);
    EXPECT_FLOAT_EQ(w.A->CURLVLprogress, 0);
    EXPECT_FLOAT_EQ(w.A->arcade_speed, 1);
    EXPECT_FALSE(w.A->skip_addLVLprogress);
    EXPECT_EQ(w.A->cur_id, "");
}

TEST(ArcadeLevels, TheResetDealsTheShuffledBossTasksAsTheFirstBossOfTheFirstLevels) {
    arcade_world w;
    w.A->boss_tasks = {w.t("big_1"), w.t("big_2"), w.t("big_3")};
    const std::set<std::string> pool = {"big_1", "big_2", "big_3"};
    eng::Random::seed(11);
    std::set<std::string> orders;
    for (int run = 0; run < 12; ++run) {
        // A ride draws from the game's generator between two resets; the deal itself leaves it
        // where it was.
        for (int d = 0; d <= run; ++d) eng::Random::next();
        // Taken after the draws above, so the comparison covers the reset alone.
        const eng::Random::State before = eng::Random::state();
        w.S->clear_arcade();
        EXPECT_EQ(eng::Random::state(), before) << "the ride's random sequence is not moved";
        ASSERT_EQ(w.A->boss_tasks.size(), 3u);
        std::string order, firsts;
        std::set<std::string> dealt;
        for (size_t i = 0; i < 3; ++i) {
            // The reset shuffles boss_tasks itself and deals it by index, so the pool's new order
            // and the levels' first bosses must agree.
            EXPECT_EQ(w.A->LVLS[i].bosses[0], w.A->boss_tasks[i]) << "level " << i << " gets boss task " << i;
            dealt.insert(w.A->LVLS[i].bosses[0]->name);
            order += w.A->LVLS[i].bosses[0]->name + " ";
        }
        EXPECT_EQ(dealt, pool) << "each boss task once";
        // The order is kept as one string of names, so the set grows only when a run deals the
        // bosses differently.
        orders.insert(order);
        EXPECT_EQ(w.A->LVLS[0].bosses[1], w.t("one_b")) << "further bosses stay as authored";
        EXPECT_EQ(w.A->LVLS[2].bosses[1], w.t("three_b"));
        EXPECT_EQ(w.A->LoopLVL[0].bosses[0], w.t("loop_a_boss")) << "loop levels are not touched";
    }
    EXPECT_GT(orders.size(), 1u) << "the first bosses differ between runs";
}

// Authored data the rules assume away: each case must neither crash nor read out of range, and
// the rest of the data keeps working.
TEST(ArcadeLevels, GapsInTheAuthoredLevelsAreSurvived) {
    // Keeps the log lines so that the warning can be counted below; it has to be on before the
    // first reset logs one.
    eng::Log::keepLines(2000);
    {
        arcade_world w;
        SCOPED_TRACE("more boss tasks than levels: the first levels get one each, the rest none");
        w.A->boss_tasks = {w.t("b1"), w.t("b2"), w.t("b3"), w.t("b4"), w.t("b5")};
        w.S->clear_arcade();
        // The second reset is there for the warning count: the shortage is the same, but it must
        // not be logged again.
        w.S->clear_arcade();
        std::set<task*> firsts;
        for (const auto& lv : w.A->LVLS) firsts.insert(lv.bosses[0]);
        // Three different first bosses mean that no boss task was dealt twice.
        EXPECT_EQ(firsts.size(), 3u);
        EXPECT_EQ(w.A->boss_tasks.size(), 5u) << "the pool itself stays whole";
        int warnings = 0;
        for (const std::string& line : eng::Log::keptLines()) warnings += line == "arcade: 5 boss tasks for 3 levels; the rest are not dealt";
        EXPECT_EQ(warnings, 1) << "logged once, not at every reset";
    }
    {
        arcade_world w;
        SCOPED_TRACE("a level without bosses: nothing dealt to it, its boss never due");
        // The gap is in the middle, so the checks also show that the level after it still gets its
        // boss.
        w.A->LVLS[1].bosses.clear();
        w.A->boss_tasks = {w.t("b1"), w.t("b2"), w.t("b3")};
        w.S->clear_arcade();
        EXPECT_TRUE(w.A->LVLS[1].bosses.empty());
        EXPECT_TRUE(w.A->LVLS[2].bosses[0] == w.t("b1") || w.A->LVLS[2].bosses[0] == w.t("b2") ||
                    w.A->LVLS[2].bosses[0] == w.t("b3"));
        w.A->CURLVL = 1;
        // Progress equals the boss score of 4, so only the empty boss list can keep the boss from
        // being due.
        w.A->CURLVLprogress = 4;
        EXPECT_FALSE(w.S->check_arcade_boss_task()) << "nothing to start";
        EXPECT_EQ(w.S->get_arcade_boss_task(), nullptr);
        w.sections(3);
        EXPECT_FLOAT_EQ(w.progress(), 4) << "progress stays capped";
    }
    {
        arcade_world w;
        SCOPED_TRACE("no loop levels: the last ordered level repeats");
        w.A->LoopLVL.clear();
        // Far past the three ordered levels, where the loop list would normally be used.
        w.A->CURLVL = 7;
        EXPECT_EQ(w.S->arcadeLVL().name, "three");
        w.A->CURLVLprogress = 5;
        EXPECT_TRUE(w.S->check_arcade_boss_task());
        EXPECT_NE(w.S->get_arcade_boss_task(), nullptr);
        // Moves on to index 8, and the level named is still the last ordered one.
        w.S->arcade_next_lvl();
        EXPECT_EQ(w.A->cur_id, "three");
    }
    {
        arcade_world w;
        SCOPED_TRACE("no levels at all: a level of boss score 0 and no bosses");
        w.A->LVLS.clear();
        w.A->LoopLVL.clear();
        // A pool with no level to deal to; the reset has to get through it.
        w.A->boss_tasks = {w.t("b1")};
        w.S->clear_arcade();
        EXPECT_EQ(w.S->arcadeLVL().boss_score, 0);
        // A score of 0 is met at once by progress 0, as in the test of that score above, but here
        // there is no boss to start.
        EXPECT_FALSE(w.S->check_arcade_boss_task());
        EXPECT_EQ(w.S->get_arcade_boss_task(), nullptr);
        w.sections(2);
        w.S->arcade_next_lvl();
        EXPECT_EQ(w.A->cur_id, "");
    }
    // Ends the keeping of lines, so that later tests do not gather them.
    eng::Log::keepLines(0);
}

// The shipped arcade keeps within what the level rules rely on, and every boss it can start ends
// by moving the run to the next level.
TEST(ArcadeLevels, TheShippedLevelsHaveBossesThatEndInTheNextLevel) {
    // Uses the plain ride world, because arcade_world would replace the shipped levels with its
    // own.
    ride_world r;
    const arcade* A = r.g->ARCADE.get();
    ASSERT_EQ(A->LVLS.size(), 3u);
    EXPECT_EQ(A->LoopLVL.size(), 2u);
    // A larger pool would leave some boss tasks undealt.
    EXPECT_LE(A->boss_tasks.size(), A->LVLS.size());
    // Joins the pool with the bosses of both level lists; as a set it checks a boss named in
    // several places once.
    std::set<task*> bosses(A->boss_tasks.begin(), A->boss_tasks.end());
    for (const auto* list : {&A->LVLS, &A->LoopLVL})
        for (const arcade::_LV& lv : *list) {
            EXPECT_FALSE(lv.bosses.empty()) << lv.name;
            bosses.insert(lv.bosses.begin(), lv.bosses.end());
        }
    for (task* t : bosses) {
        const auto* combat = dynamic_cast<const task_combat*>(t);
        ASSERT_NE(combat, nullptr);
        ASSERT_FALSE(combat->combat_phases.empty()) << combat->name;
        // The move to the next level must be the last entry of the last phase's main pool, because
        // without it beating the boss would leave the run at the same level.
        const auto& last = combat->combat_phases.back().MAIN_POOL;
        ASSERT_FALSE(last.empty()) << combat->name;
        EXPECT_NE(dynamic_cast<const CA_next_arcade_lvl*>(last.back().CAS), nullptr) << combat->name << " ends in the next level";
    }
}
