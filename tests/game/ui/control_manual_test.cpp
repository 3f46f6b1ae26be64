// The control guide: its modes' glyphs and grow-in from off, the steering pulse and its wrap,
// the hide curve switching it off (also from off), the park outside the ride's group, the
// back-wheel lesson's freeze on one half and its single start on both, the hide on the bike's
// rise, time given back when the lesson is left, and the guide the HUD ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/symbols.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_control_manual.h"
#include "game/ui/nui_controller.h"
#include "game/world/obj.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;
using MODE = nui_control_manual::_MODE;

namespace {

// The HUD's guide in the shipped ride, on the ride's screen group, with plain straight curves so
// that each scale can be told from the phase: move 0..0.3 over 1.5 s, jump 0..0.5 over 1 s and
// hide 1..0 over 1 s. `tick` runs the guide's step alone, on the last frame's times.
struct guide_world : ride_world {
    guide_world() {
        nui_ = G::get(&G::NUI);
        nui_->cur_group = "game";
        guide = G::get(&G::NUIcontroller)->CONTROL_MANUAL.get();
        guide->move = eng::AnimationCurve::linear(0, 0, 1.5f, 0.3f);
        guide->jump = eng::AnimationCurve::linear(0, 0, 1, 0.5f);
        guide->hide = eng::AnimationCurve::linear(0, 1, 1, 0);
        step();
        dt = eng::Time::deltaTime();
    }
    ~guide_world() { eng::Time::setTimeScale(1); }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) guide->update();
    }
    bool on() const { return guide->gameObject()->activeSelf(); }
    float left() const { return guide->btnL->localScale().x; }
    float right() const { return guide->btnR->localScale().x; }
    void hold(bool l, bool r) {
        PL->hold_left_btn_i = l ? 2 : 0;
        PL->hold_right_btn_i = r ? 2 : 0;
    }
    nui* nui_ = nullptr;
    nui_control_manual* guide = nullptr;
    float dt = 0;
};

}  // namespace

TEST(ControlGuide, AModeShownFromOffGrowsInFromNearlyNothingWithItsGlyphs) {
    struct row {
        MODE mode;
        std::string left, right;  // "kept": the texts stay as they were
    };
    std::string L, R, U;
    {
        guide_world probe;
        const symbols* sym = G::get(&G::SYM);
        ASSERT_NE(sym, nullptr);
        L = sym->arrow_left;
        R = sym->arrow_right;
        U = sym->arrow_up;
    }
    ASSERT_FALSE(L.empty() || R.empty() || U.empty());
    const row rows[] = {{MODE::move, L, R},
                        {MODE::backwheel, U, U},
                        {MODE::backwheel_hold, U, U},
                        {MODE::scale1, "kept", "kept"},
                        {MODE::hide, "kept", "kept"}};
    for (const row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        guide_world w;
        ASSERT_FALSE(w.on()) << "off until a caller shows it";
        w.guide->phase = 0.7f;
        w.guide->btnL->setLocalScale({2, 2, 2});
        w.guide->show_mode(r.mode);
        EXPECT_TRUE(w.on());
        EXPECT_EQ(w.guide->MODE, r.mode);
        EXPECT_FLOAT_EQ(w.guide->phase, 0);
        EXPECT_FLOAT_EQ(w.guide->sc_phase, 0.01f);
        EXPECT_EQ(w.guide->btnL->localScale(), (eng::Vec3{0.01f, 0.01f, 0.01f}));
        EXPECT_EQ(w.guide->btnR->localScale(), (eng::Vec3{0.01f, 0.01f, 0.01f}));
        // The glyphs are the mode's own; scale1 and hide keep what the guide shows.
        w.guide->txtL->text = w.guide->txtR->text = "kept";
        w.guide->show_mode(r.mode);
        EXPECT_EQ(w.guide->txtL->text, r.left);
        EXPECT_EQ(w.guide->txtR->text, r.right);
    }
    // Shown again while on, the arrows keep their size and only the phase starts over.
    guide_world w;
    w.guide->show_mode(MODE::move);
    w.tick(10);
    const float grown = w.left();
    w.guide->show_mode(MODE::backwheel);
    EXPECT_FLOAT_EQ(w.left(), grown);
    EXPECT_FLOAT_EQ(w.guide->sc_phase, 1);
    EXPECT_FLOAT_EQ(w.guide->phase, 0);
}

TEST(ControlGuide, SteeringArrowsPulseInOppositePhaseAndTheCycleWrapsAfterOneAndAHalfSeconds) {
    guide_world w;
    w.guide->show_mode(MODE::move);
    w.tick();
    EXPECT_FLOAT_EQ(w.guide->sc_phase, 0.01f + 10 * w.dt) << "growing with the frame time";
    for (int i = 1; i < 60; ++i) {
        w.tick();
        const float m = w.guide->move.evaluate(w.guide->phase);
        ASSERT_NEAR(w.left(), w.guide->sc_phase + m, 1e-5f) << i;
        ASSERT_NEAR(w.right(), w.guide->sc_phase - m, 1e-5f) << i;
    }
    EXPECT_FLOAT_EQ(w.guide->sc_phase, 1);
    EXPECT_FLOAT_EQ(w.guide->sc, w.right()) << "the last scale given";
    float highest = 0;
    int wraps = 0;
    for (int i = 0; i < 120; ++i) {
        const float before = w.guide->phase;
        w.tick();
        highest = std::max(highest, w.guide->phase);
        wraps += w.guide->phase < before ? 1 : 0;
    }
    EXPECT_LE(highest, 1.5f);
    EXPECT_EQ(wraps, 1) << "one wrap in two seconds after the first";
    EXPECT_TRUE(w.on()) << "it pulses until another mode replaces it";
}

TEST(ControlGuide, HideShownWhileOffRunsTheHideCurveAndSwitchesOffAfterOneSecond) {
    guide_world w;
    w.guide->show_mode(MODE::hide);
    EXPECT_TRUE(w.on());
    EXPECT_FLOAT_EQ(w.left(), 0.01f);
    w.step(30);
    EXPECT_TRUE(w.on());
    EXPECT_NEAR(w.left(), w.guide->hide.evaluate(w.guide->phase), 1e-5f);
    EXPECT_NEAR(w.left(), 0.5f, 0.02f);
    w.step(29);
    EXPECT_TRUE(w.on());
    w.step(2);
    EXPECT_FALSE(w.on()) << "gone once the curve is over";
}

TEST(ControlGuide, OutsideTheRideGroupTheGuideIsParkedBelowTheHudAndStandsStill) {
    guide_world w;
    w.guide->show_mode(MODE::move);
    w.tick(5);
    const float phase = w.guide->phase;
    w.nui_->cur_group = "pause";
    w.tick(5);
    EXPECT_FLOAT_EQ(w.guide->TR->localPosition().y, -300);
    EXPECT_FLOAT_EQ(w.guide->phase, phase);
    w.nui_->cur_group = "game";
    w.tick();
    EXPECT_FLOAT_EQ(w.guide->TR->localPosition().y, 0);
    EXPECT_GT(w.guide->phase, phase);
}

TEST(ControlGuide, TheBackWheelLessonFreezesTimeUntilBothHalvesAreHeldAndStartsTheRideOnce) {
    guide_world w;
    w.guide->show_mode(MODE::backwheel_hold);
    // One half held: time stands still, the arrows jump on unscaled time.
    w.press(-1, 10);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0);
    EXPECT_GT(w.guide->phase, 8 * w.dt);
    EXPECT_NEAR(w.left(), w.guide->sc_phase + w.guide->jump.evaluate(w.guide->phase), 1e-5f);
    EXPECT_FLOAT_EQ(w.left(), w.right());

    // Both halves: time runs and the back-wheel ride starts, once.
    w.B->back_wheel = true;
    w.B->back_wheel_hold = 0;
    w.B->OBJ->veloc.y = 0;
    w.hold(true, true);
    w.tick();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(w.B->back_wheel);
    EXPECT_FLOAT_EQ(w.B->back_wheel_hold, 0.5f);
    ASSERT_TRUE(w.B->ANIM);
    EXPECT_TRUE(w.B->ANIM->isPlaying("back_wheel"));
    w.B->back_wheel = true;
    w.B->back_wheel_hold = 0.3f;
    w.tick();
    EXPECT_TRUE(w.B->back_wheel) << "not started again while the hold runs";
    EXPECT_FLOAT_EQ(w.B->back_wheel_hold, 0.3f);
    // Letting go of a half freezes time again.
    w.hold(true, false);
    w.tick();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
}

TEST(ControlGuide, TheBikesRiseEndsABackWheelLessonWithTheHideStepInTheSameFrame) {
    for (const MODE mode : {MODE::backwheel, MODE::backwheel_hold}) {
        SCOPED_TRACE(static_cast<int>(mode));
        guide_world w;
        message* M = G::get(&G::MESSAGE);
        M->GO->setActive(true);
        w.guide->show_mode(mode);
        w.hold(true, true);
        w.B->back_wheel_hold = 0.4f;
        w.B->OBJ->veloc.y = 5;
        w.tick();
        EXPECT_EQ(w.guide->MODE, mode) << "a rise of 5 is not enough";
        w.B->OBJ->veloc.y = 6;
        w.tick();
        EXPECT_EQ(w.guide->MODE, MODE::hide);
        EXPECT_FLOAT_EQ(w.guide->phase, w.dt) << "the hide step ran";
        EXPECT_NEAR(w.left(), w.guide->hide.evaluate(w.dt), 1e-5f);
        EXPECT_EQ(M->GO->activeSelf(), mode == MODE::backwheel) << "the hold lesson closes the message";
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    }
}

TEST(ControlGuide, LeavingAFrozenLessonGivesTimeBack) {
    // Hidden by a script while time stands still, the hide would never end on frozen time.
    guide_world w;
    w.guide->show_mode(MODE::backwheel_hold);
    w.step();
    ASSERT_FLOAT_EQ(eng::Time::timeScale(), 0);
    w.guide->show_mode(MODE::hide);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    w.step(62);
    EXPECT_FALSE(w.on());

    // The game reset switches the guide off in the middle of the lesson.
    guide_world r;
    r.guide->show_mode(MODE::backwheel_hold);
    r.step();
    ASSERT_FLOAT_EQ(eng::Time::timeScale(), 0);
    r.guide->gameObject()->setActive(false);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

TEST(ControlGuide, TheHudsGuideHasItsArrowsCurvesAndParking) {
    ride_world r;
    nui_control_manual* guide = G::get(&G::NUIcontroller)->CONTROL_MANUAL.get();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
    ASSERT_TRUE(guide->GO && guide->TR && guide->btnL && guide->btnR && guide->txtL && guide->txtR);
    EXPECT_EQ(guide->GO.get(), guide->gameObject());
    EXPECT_TRUE(guide->btnL->isChildOf(guide->TR.get()));
    const auto* left = guide->btnL->gameObject()->getComponent<eng::RectTransform>();
    const auto* right = guide->btnR->gameObject()->getComponent<eng::RectTransform>();
    ASSERT_TRUE(left && right);
    EXPECT_LT(left->anchoredPosition.x, 0) << "over the left half";
    EXPECT_GT(right->anchoredPosition.x, 0);
    // move and jump are offsets over their cycles, hide ends invisible after a second.
    EXPECT_NEAR(guide->move.evaluate(0), guide->move.evaluate(1.5f), 1e-4f);
    EXPECT_GT(guide->jump.evaluate(0.15f), 0);
    EXPECT_NEAR(guide->hide.evaluate(0), 1, 0.05f);
    EXPECT_LE(guide->hide.evaluate(1), 0.001f);
}
