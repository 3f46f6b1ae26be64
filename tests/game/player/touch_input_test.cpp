// Touches on the two screen halves become the hero bike's buttons, with hold counts and a grace
// of two frames; the arrow keys press the same halves.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "game/core/G.h"
#include "game/core/_game_sets.h"
#include "game/player/cam.h"
#include "game/player/bike.h"
#include "game/player/hero_control.h"
#include "game/player/player.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

void touch(std::int64_t finger, eng::TouchPhase phase, float x) {
    eng::Input::queue(eng::InputEvent::touch(finger, phase, {x, 100}));
}

}  // namespace

TEST(TouchInput, HoldCountsRiseToTenAndSurviveAOneFrameGap) {
    ride_world r;
    player& P = *r.PL;
    r.press(-1);
    EXPECT_EQ(P.hold_left_btn, 1) << "1 marks the first frame of a press";
    r.press(-1, 11);
    EXPECT_EQ(P.hold_left_btn, 10) << "held at 10";
    // A one-frame gap keeps the press; the count goes on.
    P.hold_left_btn = 3;
    r.step();
    EXPECT_EQ(P.hold_left_btn, 3);
    r.press(-1);
    EXPECT_EQ(P.hold_left_btn, 4);
    // A two-frame gap ends it at the end of the second frame; the next touch starts at 1.
    r.step();
    EXPECT_EQ(P.hold_left_btn, 4);
    r.step();
    EXPECT_EQ(P.hold_left_btn, 0);
    r.press(-1);
    EXPECT_EQ(P.hold_left_btn, 1);
    // Two touches on one half in a frame skip the 1.
    r.step(3);
    P.player_btn(1);
    r.press(1);
    EXPECT_EQ(P.hold_right_btn, 2);
}

TEST(TouchInput, TheMiddleBelongsToTheLeftHalfAndReverseModeSwapsTheHalves) {
    ride_world r;
    hero_control* hc = r.g->HERCON.get();
    ASSERT_NE(hc, nullptr);
    ASSERT_GT(hc->middle_x, 0);
    struct Case {
        float x;
        bool reverse;
        bool left;
    };
    for (Case c : {Case{hc->middle_x, false, true}, Case{hc->middle_x + 1, false, false}, Case{10, false, true},
                   Case{10, true, false}, Case{hc->middle_x + 50, true, true}}) {
        r.PL->reverse_ride_mode = c.reverse;
        r.PL->hold_left_btn = r.PL->hold_right_btn = 0;
        r.PL->hold_left_btn_i = r.PL->hold_right_btn_i = 0;
        touch(7, eng::TouchPhase::Began, c.x);
        r.step();
        EXPECT_EQ(r.PL->hold_left_btn, c.left ? 1 : 0) << "x " << c.x << " reverse " << c.reverse;
        EXPECT_EQ(r.PL->hold_right_btn, c.left ? 0 : 1) << "x " << c.x << " reverse " << c.reverse;
        touch(7, eng::TouchPhase::Ended, c.x);
        r.step(3);
    }
    EXPECT_TRUE(r.B->start_ride) << "the first touch started the ride";
}

TEST(TouchInput, TheHighDetailSwitchMovesTheMiddleWithTheResolution) {
    ride_world r;
    hero_control* hc = r.g->HERCON.get();
    cam* c = r.g->camS.get();
    ASSERT_TRUE(hc && c);
    const eng::Vec2 before = c->default_resolution;
    c->default_resolution = {1920, 1080};
    struct Case {
        bool hd;
        float middle;
    };
    for (Case k : {Case{false, 480}, Case{true, 960}}) {
        r.g->SETS->enable_HD = k.hd;
        r.g->SETS->update_enable_HD();
        EXPECT_FLOAT_EQ(hc->middle_x, k.middle) << "high detail " << k.hd;
    }
    c->default_resolution = before;
    r.g->SETS->update_enable_HD();
}

TEST(TouchInput, TheArrowKeysPressTheHalves) {
    ride_world r;
    eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Left, true));
    r.step();
    EXPECT_EQ(r.PL->hold_left_btn, 1);
    EXPECT_TRUE(r.B->start_ride);
    eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::D, true));
    r.step();
    EXPECT_EQ(r.PL->hold_right_btn, 1);
    EXPECT_GT(r.B->back_wheel_hold, 0) << "both halves: the wheelie hold";
}
