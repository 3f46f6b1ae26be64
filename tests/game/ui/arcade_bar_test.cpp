// The arcade progress bar of the shipped HUD: the slide-in, the fill toward the level's progress,
// the two-second hold and the slide-out on real time; the boss announcement; the hold over a pause
// and its end in other screens; a level without a positive boss score; the hard and soft resets;
// and the arcade level progress that shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_arcade_progress_bar.h"
#include "game/ui/nui_controller.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// The shipped ride with an arcade event current and a first level of boss score 3. Screen groups
// are set by name only, so that no group's own callbacks run.
struct arcade_world : ride_world {
    arcade_world() {
        ui->cur_group = "game";
        EV->current = &event;
        event.arcade = true;
        A->LVLS = {{"first", 3}, {"second", 0}};
        A->LoopLVL = {{"loop", 2}};
    }
    ~arcade_world() {
        EV->current = nullptr;
        eng::Time::setTimeScale(1);
    }
    float y() const { return bar->TR->localPosition().y; }
    float fill_width() const { return bar->RTprogress->sizeDelta.x; }
    float full_width() const { return bar->RTGray->sizeDelta.x; }
    float rest_y() const { return bar->show_curve.evaluate(1) + 200; }
    bool on() const { return bar->GO->activeSelf(); }
    // Steps until the bar is in the display phase (at most `seconds`); false when it never gets there.
    bool run_to(int display_phase, float seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && on(); ++i) {
            if (bar->display_phase == display_phase) return true;
            step();
        }
        return on() && bar->display_phase == display_phase;
    }

    nui* ui = G::get(&G::NUI);
    event_controller* EV = G::get(&G::EVENT);
    game_state* S = G::get(&G::GSTATE);
    arcade* A = G::get(&G::ARCADE);
    message* M = G::get(&G::MESSAGE);
    nui_arcade_progress_bar* bar = G::get(&G::NUIcontroller)->arcadePB.get();
    s_event event;
};

}  // namespace

TEST(ArcadeBar, TheShippedBarRestsHiddenAboveTheHudAndShowsOnlyInAnArcadeEvent) {
    arcade_world r;
    ASSERT_NE(r.bar, nullptr);
    EXPECT_FALSE(r.on());
    EXPECT_FLOAT_EQ(r.y(), 300);

    r.event.arcade = false;
    r.bar->show();
    EXPECT_FALSE(r.on()) << "not an arcade event";
    r.EV->current = nullptr;
    r.bar->show();
    EXPECT_FALSE(r.on()) << "no event";

    r.EV->current = &r.event;
    r.event.arcade = true;
    r.A->CURLVL = 1;
    r.bar->heroism_btn->setActive(true);
    r.bar->show();
    EXPECT_TRUE(r.on());
    EXPECT_EQ(r.bar->LVLTXT->text, "\xce\xbb" "2") << "the level number after lambda";
    EXPECT_FALSE(r.bar->heroism_btn->activeSelf());
}

TEST(ArcadeBar, AtTheShownProgressItSlidesInSkipsTheFillHoldsTwoSecondsAndSlidesOut) {
    arcade_world r;
    r.bar->show();
    r.step();
    EXPECT_GT(r.y(), r.rest_y()) << "sliding in";
    EXPECT_LT(r.y(), 300);
    ASSERT_TRUE(r.run_to(2, 0.3f)) << "a fifth of a second in, the fill is skipped";
    EXPECT_FLOAT_EQ(r.y(), r.rest_y());
    r.step(115);
    EXPECT_EQ(r.bar->display_phase, 2) << "still holding before two seconds";
    ASSERT_TRUE(r.run_to(3, 0.2f));
    r.step(14);
    EXPECT_FALSE(r.on()) << "gone after the slide-out";
    EXPECT_FLOAT_EQ(r.y(), 300);
    EXPECT_EQ(r.bar->display_phase, 0);
}

TEST(ArcadeBar, ASectionEndFillsOnRealTimeTowardTheProgressAgainstTheBossScore) {
    arcade_world r;
    eng::Time::setTimeScale(0.1f);  // slow motion does not slow the bar
    r.S->arcade_addLVLprogress();
    EXPECT_FLOAT_EQ(r.A->CURLVLprogress, 1);
    EXPECT_TRUE(r.on());
    ASSERT_TRUE(r.run_to(1, 0.3f));
    r.step(30);
    EXPECT_GT(r.fill_width(), 0);
    EXPECT_LT(r.fill_width(), r.full_width() / 3);
    ASSERT_TRUE(r.run_to(2, 1));
    EXPECT_FLOAT_EQ(r.bar->CURprogress, 1);
    EXPECT_NEAR(r.fill_width(), r.full_width() / 3, 1e-3f);
    EXPECT_TRUE(!r.M->current || r.M->current->name != "boss_msg") << "no announcement below the boss score";
}

TEST(ArcadeBar, TheBossScoreReachedAnnouncesTheBossWithTheLevelAndTheBarLeavesAtOnce) {
    arcade_world r;
    r.A->CURLVLprogress = 2;
    r.bar->CURprogress = 2;
    r.S->arcade_addLVLprogress();
    ASSERT_TRUE(r.run_to(1, 0.3f));
    int frames = 0;
    while (r.on() && frames < 120) {
        r.step();
        ++frames;
    }
    EXPECT_FALSE(r.on()) << "no hold";
    EXPECT_LT(frames, 70) << "it leaves as the one-second fill ends";
    EXPECT_FLOAT_EQ(r.bar->CURprogress, 3);
    EXPECT_NEAR(r.fill_width(), r.full_width(), 1e-3f);
    EXPECT_FLOAT_EQ(r.y(), 300);
    ASSERT_NE(r.M->current, nullptr);
    EXPECT_EQ(r.M->current->name, "boss_msg");
    EXPECT_NE(r.M->TXT->text.find("\xce\x90" "1"), std::string::npos) << r.M->TXT->text;

    // At the boss score a further section end adds nothing and does not show the bar.
    r.S->arcade_addLVLprogress();
    EXPECT_FLOAT_EQ(r.A->CURLVLprogress, 3);
    EXPECT_FALSE(r.on());
}

TEST(ArcadeBar, APauseDuringTheHoldLeavesOneSecondAndAnyOtherScreenHidesTheBar) {
    arcade_world r;
    r.bar->show();
    ASSERT_TRUE(r.run_to(2, 0.3f));
    r.step(90);
    r.ui->cur_group = "pause";
    r.step(300);
    EXPECT_TRUE(r.on()) << "it stays over the pause";
    EXPECT_FLOAT_EQ(r.bar->phase, 1);
    r.ui->cur_group = "game";
    r.step(55);
    EXPECT_EQ(r.bar->display_phase, 2);
    ASSERT_TRUE(r.run_to(3, 0.2f)) << "one second after the pause";

    r.bar->show();
    ASSERT_TRUE(r.run_to(2, 0.3f));
    r.ui->cur_group = "shop";
    r.step();
    EXPECT_FALSE(r.on());
    EXPECT_FLOAT_EQ(r.y(), 300);
}

TEST(ArcadeBar, ANewLevelEmptiesTheBarAndALevelWithoutAPositiveBossScoreStandsFull) {
    arcade_world r;
    r.A->CURLVLprogress = 3;
    r.bar->CURprogress = 3;
    r.S->arcade_next_lvl();  // into "second", boss score 0
    EXPECT_EQ(r.A->CURLVL, 1);
    EXPECT_FLOAT_EQ(r.A->CURLVLprogress, 0);
    EXPECT_TRUE(r.on());
    ASSERT_TRUE(r.run_to(1, 0.3f));
    for (int i = 0; i < 40 && r.on(); ++i) {
        r.step();
        ASSERT_TRUE(std::isfinite(r.fill_width()));
        EXPECT_FLOAT_EQ(r.fill_width(), r.full_width());
    }
    // Progress 0 is that level's boss score: the boss is announced as the fill ends.
    r.step(40);
    EXPECT_FALSE(r.on());
    ASSERT_NE(r.M->current, nullptr);
    EXPECT_EQ(r.M->current->name, "boss_msg");
}

TEST(ArcadeBar, TheRideResetForgetsTheShownProgressAndASoftResetKeepsIt) {
    arcade_world r;
    r.bar->CURprogress = 2;
    r.bar->RTprogress->sizeDelta = {120, 20};
    r.bar->show();
    r.step(5);
    r.bar->reset(false);
    EXPECT_FALSE(r.on());
    EXPECT_FLOAT_EQ(r.bar->CURprogress, 2);
    EXPECT_FLOAT_EQ(r.fill_width(), 120);

    r.bar->show();
    r.step(5);
    r.PL->reset_game("test", false);
    EXPECT_FALSE(r.on());
    EXPECT_FLOAT_EQ(r.bar->CURprogress, 0);
    EXPECT_EQ(r.bar->RTprogress->sizeDelta, (eng::Vec2{0, 30}));
    EXPECT_EQ(r.bar->display_phase, 0);
    EXPECT_FLOAT_EQ(r.bar->phase, 0);
    EXPECT_FLOAT_EQ(r.y(), 300);
}

TEST(ArcadeBar, LevelProgressSwallowsTheFirstSectionAfterALevelUpAndCyclesThroughTheLoopLevels) {
    arcade_world r;
    r.S->arcade_next_lvl();
    r.A->LVLS[1].boss_score = 2;
    r.bar->reset();
    r.S->arcade_addLVLprogress();
    EXPECT_FLOAT_EQ(r.A->CURLVLprogress, 0) << "swallowed";
    EXPECT_FALSE(r.on());
    r.S->arcade_addLVLprogress();
    EXPECT_FLOAT_EQ(r.A->CURLVLprogress, 1);

    r.event.arcade = false;
    r.S->arcade_addLVLprogress();
    EXPECT_FLOAT_EQ(r.A->CURLVLprogress, 1) << "outside arcade nothing counts";

    const struct { int lvl; const char* name; } levels[] = {{0, "first"}, {1, "second"}, {2, "loop"}, {5, "loop"}};
    for (const auto& c : levels) {
        r.A->CURLVL = c.lvl;
        EXPECT_EQ(r.S->arcadeLVL().name, c.name) << c.lvl;
    }
    r.S->clear_arcade();
    EXPECT_EQ(r.A->CURLVL, 0);
    EXPECT_FLOAT_EQ(r.A->CURLVLprogress, 0);
    EXPECT_FALSE(r.A->skip_addLVLprogress);
}
