// The fail screen: its title, the arcade ride's gold counted up and booked, the buttons' delay,
// the world slowed to a stop on real time (or held stopped when the pause led here), the entry
// sound, and a reopened screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/get_string.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/soundUnit.h"
#include "game/core/symbols.h"
#include "game/player/bike.h"
#include "game/story/event_controller.h"
#include "game/story/fail_roadtrip.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/ui/nui.h"
#include "tests/game/player/ride_world.h"

namespace {

// A ride under way in the "game" group, with the running event `ev` (none until `with_event`).
struct failing_ride : ride_testing::ride_world {
    nui* ui = g->NUI.get();
    fin_roadtrip* fin = g->FINRT.get();
    // Owned by the fixture and lent to the event controller as a plain pointer, so it must not
    // stay current once the fixture goes.
    s_event ev;

    // Half a second of riding, so that the fail screen opens over a moving world and a hero whose
    // start_ride is set.
    failing_ride() {
        ui->show_group("game");
        press(1);
        step(30);
        ev.name = "s_event_test";
    }
    // The destructor's body runs before ev is destroyed, so the controller isn't left pointing at
    // a dead event.
    ~failing_ride() { g->EVENT->current = nullptr; }
    void with_event(bool arcade) {
        ev.arcade = arcade;
        g->EVENT->current = &ev;
    }
    fail_roadtrip* fail() const { return world.find("ui/groups/fail_roadtrip/screen")->getComponent<fail_roadtrip>(); }
    eng::GameObject* restart() const { return world.find("ui/groups/fail_roadtrip/screen/restart"); }
    eng::GameObject* leave() const { return world.find("ui/groups/fail_roadtrip/screen/leave"); }
    float gold() const { return g->GSTATE->get_stat_count("gold"); }
    // Frames until the buttons show (at most 5 s).
    int frames_to_buttons() {
        // Gives 0 if the buttons already show, and 300 if they don't come in time, which falls
        // outside the ranges the tests allow.
        int frames = 0;
        while (!restart()->activeSelf() && frames < 300) {
            step();
            ++frames;
        }
        return frames;
    }
};

// Without gold to count, the buttons wait half a second, about 30 frames. With gold they wait for
// the count: 60 frames of delay plus 20 of counting make 80. The ranges allow one frame either way
// for rounding.
TEST(FailScreen, TheTitleTheGoldCountAndTheButtonsDelayByKindOfRide) {
    struct Case {
        const char* what;
        bool event, arcade;
        int coins;
        const char* title_id;
        const char* line_id;  // the line under the title
        bool gold_panel;
        int buttons_from, buttons_to;  // the frame the buttons show lies in this range
        int booked;                    // the gold this screen adds
    };
    for (const Case& c : {
             Case{"free ride", false, false, 0, "failure", "fail_line", false, 29, 31, 0},
             Case{"story ride: its coins are dropped", true, false, 9, "failure", "fail_line", false, 29, 31, 0},
             Case{"arcade without coins: no count, no save", true, true, 0, "the_end", "fail_arcade_line", false, 29, 31, 0},
             Case{"arcade with coins: a second's wait, a third to count", true, true, 12, "the_end", "fail_arcade_line", true, 79, 81, 12},
         }) {
        SCOPED_TRACE(c.what);
        failing_ride r;
        if (c.event) r.with_event(c.arcade);
        if (c.coins) r.fin->add_statline_collected_gold(c.coins);
        const float gold = r.gold();
        // A marker no real save would leave here: if it is still -1 at the end, the screen hasn't
        // written the gold.
        OrvoPrefs::SetFloat("player_stats_gold", -1);

        r.ui->show_group("fail_roadtrip");
        fail_roadtrip* F = r.fail();
        EXPECT_EQ(F->failureTXT->text, "-" + localization::text(c.title_id) + "-");
        EXPECT_EQ(F->lineSTR->ID, std::vector<std::string>{c.line_id});
        EXPECT_EQ(F->arcade_gold_GO->activeSelf(), c.gold_panel);
        EXPECT_FALSE(r.restart()->activeSelf());
        EXPECT_FALSE(r.leave()->activeSelf());
        if (c.gold_panel) {
            // 50 frames stay inside the 60-frame wait, so neither the text nor the gold may have
            // moved yet.
            r.step(50);
            EXPECT_EQ(F->arcade_gold_add->text, "") << "nothing counts in the first second";
            EXPECT_FLOAT_EQ(r.gold(), gold);
        }
        // The 50 frames already stepped are added back, so about 30 more give the 80 counted from
        // the opening.
        const int frames = r.frames_to_buttons() + (c.gold_panel ? 50 : 0);
        EXPECT_GE(frames, c.buttons_from);
        EXPECT_LE(frames, c.buttons_to);
        EXPECT_TRUE(r.leave()->activeSelf()) << "the buttons show together";
        // Two more seconds, to show that the amount is booked once and doesn't go on growing after
        // the buttons are there.
        r.step(120);
        EXPECT_FLOAT_EQ(r.gold(), gold + static_cast<float>(c.booked));
        if (c.gold_panel) {
            EXPECT_EQ(F->arcade_gold_add->text, "+" + r.g->SYM->coin + std::to_string(c.coins) + " " + localization::text("collected"));
            EXPECT_EQ(r.fin->get_statline_collected_gold(), 0) << "the lines are reset once booked";
            EXPECT_FLOAT_EQ(OrvoPrefs::GetFloat("player_stats_gold"), r.g->GSTATE->get_stat_count("gold")) << "saved";
        } else {
            EXPECT_FLOAT_EQ(OrvoPrefs::GetFloat("player_stats_gold"), -1) << "this screen saves nothing";
            EXPECT_EQ(r.fin->get_statline_collected_gold(), c.coins) << "the next event start drops the lines";
        }
        EXPECT_EQ(r.B->start_ride, !c.event) << "with an event the hero stops riding";
    }
}

// The pause case has the world at a standstill before the fail screen opens, and the slow-down
// must not set it going again first.
TEST(FailScreen, TheWorldSlowsToAStopOverASecondOfRealTimeOrStaysStoppedAfterThePause) {
    for (bool from_pause : {false, true}) {
        SCOPED_TRACE(from_pause ? "from the pause" : "from the ride");
        failing_ride r;
        r.with_event(true);
        // Coins in an arcade ride make the count-up run as well, so that its timing is tested
        // while the time scale is at or near 0.
        r.fin->add_statline_collected_gold(5);
        if (from_pause) r.ui->show_group("pause");
        r.ui->show_group("fail_roadtrip");
        r.step();
        if (from_pause) EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0) << "stopped from the first frame";
        else EXPECT_NEAR(eng::Time::timeScale(), 1 - 1.0f / 60, 1e-4f);
        // 30 frames in all, half of the real second, so the scale has fallen from 1 to 0.5.
        r.step(29);
        EXPECT_NEAR(eng::Time::timeScale(), from_pause ? 0 : 0.5f, 1e-3f);
        // 61 frames in all, one past the full second, so the scale must be exactly 0 and not a
        // small remainder.
        r.step(31);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
        // With the world stopped, the count-up and the buttons still come on real time.
        const int frames = 61 + r.frames_to_buttons();
        EXPECT_GE(frames, 79);
        EXPECT_LE(frames, 81);
        EXPECT_EQ(r.fin->get_statline_collected_gold(), 0);
        r.step(30);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0) << "the screen leaves the world stopped";
    }
}

TEST(FailScreen, TheEntrySoundPlaysOnceOnTheSecondFrame) {
    failing_ride r;
    soundUnit* U = r.g->AUDIO->find_unit(fail_roadtrip::kEntrySound);
    ASSERT_NE(U, nullptr);
    // The test reads TIME as the moment the unit last played, and -1 can't be mistaken for one.
    U->TIME = -1;
    r.ui->show_group("fail_roadtrip");
    r.step();
    EXPECT_FLOAT_EQ(U->TIME, -1);
    r.step();
    const float played = U->TIME;
    // Matched against unscaled time, because the screen is slowing the scaled clock at this very
    // moment.
    EXPECT_FLOAT_EQ(played, eng::Time::unscaledTime());
    r.step(60);
    // An unchanged TIME after another second shows that the sound wasn't started again.
    EXPECT_FLOAT_EQ(U->TIME, played);
}

TEST(FailScreen, AReopenedScreenStartsAgainAndBooksOnlyWhatIsLeft) {
    failing_ride r;
    r.with_event(true);
    r.fin->add_statline_collected_gold(10);
    const float gold = r.gold();
    r.ui->show_group("fail_roadtrip");
    // 60 frames of waiting and 10 of the 20 for counting, so part of the 10 coins is booked and
    // part is still to come.
    r.step(70);  // halfway through the count
    fail_roadtrip* F = r.fail();
    EXPECT_GT(r.gold(), gold);
    EXPECT_LT(r.gold(), gold + 10);
    EXPECT_LT(eng::Time::timeScale(), 0.01f);

    r.ui->show_group("game");
    // No frame is stepped between the two switches, so the checks that follow see what opening the
    // screen resets by itself, before its first update.
    r.ui->show_group("fail_roadtrip");
    EXPECT_EQ(F->failureTXT->text, "-" + localization::text("the_end") + "-");
    EXPECT_EQ(F->arcade_gold_add->text, "");
    // Back at -1, the phase has the full second's wait ahead of it again.
    EXPECT_FLOAT_EQ(F->arcade_gold_phase, -1);
    EXPECT_FLOAT_EQ(F->set_btns_culldown, 0.5f);
    EXPECT_FALSE(r.restart()->activeSelf());
    r.step();
    EXPECT_NEAR(eng::Time::timeScale(), 1 - 1.0f / 60, 1e-4f) << "the slow-down starts again from full speed";
    const int frames = r.frames_to_buttons();
    // One frame was already stepped after reopening, so the range is the usual 79 to 81 less one.
    EXPECT_GE(frames, 78);
    EXPECT_LE(frames, 80);
    // What the first opening booked isn't booked a second time: the two openings together add the
    // 10 coins collected.
    EXPECT_FLOAT_EQ(r.gold(), gold + 10) << "counted again from 0, booked once";
}

TEST(FailScreen, RestartStartsTheRunningEventAgainBehindTheFader) {
    failing_ride r;
    r.with_event(false);
    r.ui->show_group("fail_roadtrip");
    r.frames_to_buttons();
    // In the frame they appear the buttons take no press (one made before, for another screen).
    eng::Log::keepLines(50);
    eng::Log::clearKept();
    r.restart()->getComponent<eng::Button>()->onClick.invoke();
    r.leave()->getComponent<eng::Button>()->onClick.invoke();
    // The lines are copied out before keepLines(0) ends the keeping, so the comparison doesn't
    // depend on what that call does to them.
    const std::vector<std::string> early = eng::Log::keptLines();
    eng::Log::keepLines(0);
    EXPECT_EQ(early, (std::vector<std::string>{"fail screen: restart pressed before the buttons have appeared, not taken",
                                                "fail screen: leave pressed before the buttons have appeared, not taken"}));
    // One frame later the buttons take presses. The group being unchanged also shows that the two
    // early presses led nowhere.
    r.step();
    EXPECT_EQ(r.ui->cur_group, "fail_roadtrip");
    r.restart()->getComponent<eng::Button>()->onClick.invoke();
    int frames = 0;
    // The fader needs some frames before the event starts; the limit of 240 keeps a restart that
    // doesn't happen from hanging the test.
    while (r.ui->cur_group == "fail_roadtrip" && frames < 240) {
        r.step();
        ++frames;
    }
    EXPECT_NE(r.ui->cur_group, "fail_roadtrip");
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1) << "the start sets the world going";
}

TEST(FailScreen, RestartInAFreeRideWithoutAnEventStartsAFreshRide) {
    // Developer runs ride without an event: there is nothing to restart, so Restart does what
    // Leave and the finish screen's Next do there, a fresh ride behind the fader.
    failing_ride r;
    r.step(240);  // well into the ride
    ASSERT_EQ(r.g->EVENT->current, nullptr);
    // Taken after 240 frames of riding, so the bike is far enough along for a return to the start
    // to show as a clear drop in x at the end.
    const float x = r.bike_pos().x;
    r.ui->show_group("fail_roadtrip");
    r.frames_to_buttons();
    // Steps past the frame in which the buttons appear, when a press isn't taken.
    r.step();
    r.restart()->getComponent<eng::Button>()->onClick.invoke();
    int frames = 0;
    while (r.ui->cur_group == "fail_roadtrip" && frames < 240) {
        r.step();
        ++frames;
    }
    EXPECT_EQ(r.ui->cur_group, "game");
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_LT(r.bike_pos().x, x - 10) << "the ride starts again";
}

}  // namespace
