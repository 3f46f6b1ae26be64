// The stunt tracker: close-call and jump combos judged by its own update, wheelie seconds counted
// by the bike's frames, the game events it reports and the green combo texts it shows, which an
// event may hide.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/player_achives_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_infopart.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// The shipped scene riding an event of our own that shows every combo; the tracker is driven by
// hand, frame by frame, between the world's steps. The game events it reports are read from the
// story log.
struct stunt_world {
    ride_world r;
    player_achives_controller* pac = r.PL->PAC.get();
    nui* ui = r.g->NUI.get();
    nui_controller* C = r.g->NUIcontroller.get();
    event_controller* EC = r.g->EVENT.get();
    s_event event;
    s_roadtrip trip;

    stunt_world() {
        event.name = "ev_stunts";
        event.hide_closecall_combo = event.hide_jump_combo = event.hide_backwheel_combo = false;
        trip.name = "rt_stunts";
        event.roadtrips = {&trip};
        EC->current = &event;
        ui->show_group("game");
        s_main::log_story = true;
        eng::Log::keepLines(5000);
        eng::Log::clearKept();
        mark();
    }
    ~stunt_world() {
        EC->current = nullptr;
        s_main::log_story = false;
        eng::Log::keepLines(0);
    }
    // One frame of the tracker's own update.
    void frame(float dt) {
        eng::Time::clock().deltaTime = dt;
        pac->update();
    }
    void wheelie_frame(float dt) {
        eng::Time::clock().deltaTime = dt;
        pac->add_back_wheel();
    }
    // The game events reported since the last call, in order.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        const std::string head = "stunt: at ", what = " s game event ";
        for (const std::string& line : eng::Log::keptLines())
            if (size_t at = line.find(what); line.rfind(head, 0) == 0 && at != std::string::npos) out.push_back(line.substr(at + what.size()));
        eng::Log::clearKept();
        return out;
    }
    // A marker in the HUD's newest info text: a combo text replaces it.
    void mark() { C->add_info_part("marker"); }
    const nui_infopart* last() const { return C->info_parts[static_cast<size_t>(C->cur_info_part)].get(); }
    std::string shown() const { return last() && last()->TXT ? last()->TXT->text : std::string(); }
};

using list = std::vector<std::string>;

}  // namespace

TEST(StuntCombos, CloseCallsCountAfterTheirWindowAndMakeACombo) {
    stunt_world w;
    // A near pass opens the window; it counts once the window has run out.
    w.pac->close_call = 0.2f;
    w.frame(0.15f);
    EXPECT_EQ(w.events(), list{});
    w.frame(0.15f);
    EXPECT_EQ(w.events(), (list{"ch_close_call", "ch_close_call_x1", "ge_close_calls1"}));
    EXPECT_EQ(w.shown(), "<size=25>Close call</size>") << "the first of a combo: the plain text";
    EXPECT_FLOAT_EQ(w.last()->timer, 1.75f);
    EXPECT_EQ(w.last()->TXT->color, w.C->info_green);
    EXPECT_FLOAT_EQ(w.pac->close_call_greater_culldown, 2);
    EXPECT_FLOAT_EQ(w.pac->close_call_culldown, 0.1f);

    // The second within 2 s.
    w.frame(0.15f);
    w.pac->close_call = 0.2f;
    w.frame(0.25f);
    EXPECT_EQ(w.events(), (list{"ch_close_call", "ch_close_call_x2", "ge_close_calls2"}));
    EXPECT_EQ(w.shown(), "<size=25>Close call</size><size=35> X2</size>");

    // A window that runs out during the cool-down is lost.
    w.mark();
    w.pac->close_call = 0.05f;
    w.frame(0.06f);
    EXPECT_EQ(w.events(), list{});
    EXPECT_EQ(w.shown(), "marker");
    EXPECT_EQ(w.pac->close_call_greater, 2);

    // 2 s after the last close call the combo is over: the next one is plain again.
    w.frame(1.0f);
    EXPECT_EQ(w.pac->close_call_greater, 2);
    w.frame(1.0f);
    EXPECT_EQ(w.pac->close_call_greater, 0);
    w.pac->close_call = 0.2f;
    w.frame(0.25f);
    EXPECT_EQ(w.events(), (list{"ch_close_call", "ch_close_call_x1", "ge_close_calls3"}));
    EXPECT_EQ(w.shown(), "<size=25>Close call</size>");
}

TEST(StuntCombos, JumpsAreJudgedATenthAfterTakeOffAndEndAtTheFifthGroundContact) {
    stunt_world w;
    w.pac->jump();
    w.frame(0.05f);
    EXPECT_EQ(w.events(), list{});
    w.frame(0.06f);
    EXPECT_EQ(w.events(), (list{"ch_jump", "ch_jump_x1"}));
    EXPECT_EQ(w.shown(), "marker") << "a single jump shows nothing";
    EXPECT_EQ(w.pac->jump_lander, 5);

    // Four ground contacts later the combo still runs.
    for (int i = 0; i < 4; ++i) w.pac->jump_land();
    EXPECT_EQ(w.pac->jump_lander, 1);
    w.pac->jump();
    w.frame(0.11f);
    EXPECT_EQ(w.events(), (list{"ch_jump", "ch_jump_x2"}));
    EXPECT_EQ(w.shown(), "<size=25>Jump</size><size=35> X2</size>");
    EXPECT_FLOAT_EQ(w.last()->timer, 1.75f);
    EXPECT_EQ(w.pac->jump_lander, 5) << "a judged jump counts the contacts afresh";

    // The fifth contact ends it; further contacts change nothing.
    for (int i = 0; i < 7; ++i) w.pac->jump_land();
    EXPECT_EQ(w.pac->jump_lander, 0);
    EXPECT_EQ(w.pac->jump_greater, 0);
    w.pac->jump();
    w.frame(0.11f);
    EXPECT_EQ(w.events(), (list{"ch_jump", "ch_jump_x1"}));
}

TEST(StuntCombos, ATakeOffClosesTheOpenWindowAndBlocksNewOnesForThreeTenths) {
    stunt_world w;
    w.pac->close_call_greater = 3;
    w.pac->close_call_greater_culldown = 1.5f;
    w.pac->close_call = 0.2f;
    w.pac->jump();
    EXPECT_EQ(w.pac->close_call, 0);
    EXPECT_EQ(w.pac->close_call_greater, 0) << "the close-call combo ends at a take-off";
    EXPECT_EQ(w.pac->close_call_greater_culldown, 0);
    // A near pass during the block (the hub's test opens no window then; one set anyway runs out
    // without counting).
    w.frame(0.11f);
    EXPECT_EQ(w.events(), (list{"ch_jump", "ch_jump_x1"}));
    w.pac->close_call = 0.1f;
    w.frame(0.11f);
    EXPECT_EQ(w.events(), list{});
    EXPECT_GT(w.pac->close_call_culldown, 0);
    w.frame(0.1f);
    EXPECT_LE(w.pac->close_call_culldown, 0) << "0.3 s after the take-off windows count again";
    w.pac->close_call = 0.2f;
    w.frame(0.25f);
    EXPECT_EQ(w.events(), (list{"ch_close_call", "ch_close_call_x1", "ge_close_calls1"}));
}

TEST(StuntCombos, OutsideTheRideScreenNothingIsReportedButTheTimersRun) {
    stunt_world w;
    w.ui->show_group("fin_roadtrip");
    ASSERT_EQ(w.ui->cur_group, "fin_roadtrip");
    w.mark();
    w.pac->close_call = 0.2f;
    w.frame(0.25f);
    EXPECT_FLOAT_EQ(w.pac->close_call_greater_culldown, 2);
    EXPECT_FLOAT_EQ(w.pac->close_call_culldown, 0.1f);
    EXPECT_EQ(w.pac->close_call_greater, 0);
    w.pac->jump();
    w.frame(0.11f);
    EXPECT_EQ(w.pac->jump_lander, 5) << "a judged jump still readies the bike for car jumps";
    EXPECT_EQ(w.pac->jump_greater, 0);
    EXPECT_EQ(w.events(), list{});
    EXPECT_EQ(w.shown(), "marker");
}

TEST(StuntCombos, ATakeOffOfARiderKnockedOffBeforeItIsJudgedCountsNothing) {
    stunt_world w;
    bike* B = w.r.PL->hero_bike();
    ASSERT_TRUE(B && B->bike_RB);
    w.pac->jump_lander = 2;
    w.pac->jump_greater = 1;
    w.pac->jump();
    B->bike_RB->setKinematic(false);
    w.frame(0.11f);
    w.frame(0.11f);
    EXPECT_EQ(w.events(), list{});
    EXPECT_EQ(w.pac->jump_lander, 2);
    EXPECT_EQ(w.pac->jump_greater, 1);
    B->bike_RB->setKinematic(true);
    w.frame(0.11f);
    EXPECT_EQ(w.events(), list{}) << "the take-off is judged once, not when the bike is ridden again";
}

TEST(StuntCombos, ATenAndAHalfSecondWheelieReportsEverySecondOnceAndShowsSomeOfThem) {
    stunt_world w;
    std::vector<std::string> texts;
    std::string before = w.shown();
    for (int i = 0; i < 630; ++i) {
        w.wheelie_frame(1.0f / 60.0f);
        if (w.shown() != before) texts.push_back(before = w.shown());
    }
    list want;
    for (int n = 1; n <= 10; ++n) want.push_back("ch_back_wheel_sec" + std::to_string(n));
    EXPECT_EQ(w.events(), want);
    auto text = [](int n) { return "<size=25>\nWheelie\n" + std::to_string(n) + " sec\n</size>"; };
    EXPECT_EQ(texts, (list{text(3), text(5), text(7), text(9), text(10)}));
    EXPECT_FLOAT_EQ(w.last()->timer, 1.75f);

    // A frame off the back wheel starts the count again.
    w.pac->clear_back_wheel();
    for (int i = 0; i < 70; ++i) w.wheelie_frame(1.0f / 60.0f);
    EXPECT_EQ(w.events(), list{"ch_back_wheel_sec1"});
}

TEST(StuntCombos, AWheelieLandingExactlyOnAWholeSecondReportsItOnce) {
    stunt_world w;
    // Quarter-second frames land exactly on every whole second.
    for (int i = 0; i < 13; ++i) w.wheelie_frame(0.25f);
    EXPECT_FLOAT_EQ(w.pac->back_wheel, 3.25f);
    EXPECT_EQ(w.events(), (list{"ch_back_wheel_sec1", "ch_back_wheel_sec2", "ch_back_wheel_sec3"}));
}

TEST(StuntCombos, AnEventHidesEachKindOfComboTextButItsGameEventsStillGo) {
    const struct Case {
        const char* what;
        bool s_event::*flag;
        void (*stunt)(stunt_world&);
        list events;
    } cases[] = {
        {"close call", &s_event::hide_closecall_combo,
         [](stunt_world& w) {
             w.pac->close_call_greater = 1;
             w.pac->close_call_greater_culldown = 1;
             w.pac->close_call = 0.2f;
             w.frame(0.25f);
         },
         {"ch_close_call", "ch_close_call_x2", "ge_close_calls1"}},
        {"jump", &s_event::hide_jump_combo,
         [](stunt_world& w) {
             w.pac->jump_greater = 1;
             w.pac->jump();
             w.frame(0.11f);
         },
         {"ch_jump", "ch_jump_x2"}},
        {"wheelie", &s_event::hide_backwheel_combo,
         [](stunt_world& w) {
             w.pac->back_wheel = 2.9f;
             w.wheelie_frame(0.2f);
         },
         {"ch_back_wheel_sec3"}},
    };
    for (const Case& c : cases) {
        stunt_world w;
        w.event.*c.flag = true;
        c.stunt(w);
        EXPECT_EQ(w.events(), c.events) << c.what;
        EXPECT_EQ(w.shown(), "marker") << c.what;
        // Without a running event the same: events, no text.
        w.event.*c.flag = false;
        w.EC->current = nullptr;
        w.pac->clear_back_wheel();
        w.pac->close_call_culldown = w.pac->jump_greater_culldown = 0;
        w.pac->close_call_greater = w.pac->jump_greater = 1;
        w.pac->close_call_greater_culldown = 1;
        w.pac->ride_close_calls = 0;  // the ride's count starts again, as at a ride reset
        c.stunt(w);
        EXPECT_EQ(w.events(), c.events) << c.what << " without an event";
        EXPECT_EQ(w.shown(), "marker") << c.what << " without an event";
    }
}

TEST(StuntCombos, AStuntEventDecidesTheRoadTripItIsTheWinEventOf) {
    stunt_world w;
    g_event win;
    win.name = "ch_jump_x3";
    w.trip.win_by_event = &win;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.ui->cur_group, "game") << "jump " << i;
        w.pac->jump();
        w.frame(0.11f);
        w.pac->jump_land();
    }
    EXPECT_EQ(w.ui->cur_group, "fin_roadtrip") << "the third jump of a combo wins";
}

TEST(StuntCombos, TheHeroBikesWheelieDrivesTheCountAndTheRideResetClearsIt) {
    stunt_world w;
    w.r.press_both(70);
    EXPECT_GT(w.pac->back_wheel, 0.9f);
    const list got = w.events();
    EXPECT_NE(std::find(got.begin(), got.end(), "ch_back_wheel_sec1"), got.end());
    w.r.press(1, 2);
    EXPECT_EQ(w.pac->back_wheel, 0) << "one button off: the wheelie ends";

    w.pac->close_call = w.pac->close_call_culldown = w.pac->close_call_greater_culldown = 1;
    w.pac->close_call_greater = w.pac->jump_greater = w.pac->jump_lander = 3;
    w.pac->jump_greater_culldown = w.pac->back_wheel = 1;
    w.r.PL->reset_game("test", true);
    EXPECT_EQ(w.pac->close_call, 0);
    EXPECT_EQ(w.pac->close_call_culldown, 0);
    EXPECT_EQ(w.pac->close_call_greater, 0);
    EXPECT_EQ(w.pac->close_call_greater_culldown, 0);
    EXPECT_EQ(w.pac->jump_greater, 0);
    EXPECT_EQ(w.pac->jump_greater_culldown, 0);
    EXPECT_EQ(w.pac->jump_lander, 0);
    EXPECT_EQ(w.pac->back_wheel, 0);
}
