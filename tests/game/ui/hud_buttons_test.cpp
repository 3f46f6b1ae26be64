// The ride HUD's own buttons, pressed by mouse and by finger: the jump button held presses both
// screen halves (the back wheel, ready to hop what the bike meets), a frozen one presses nothing;
// the nitro button lights while nitro is held, which burns; the "tap to play" prompt shows while
// the hero waits for his first press.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/core/properties.h"
#include "game/player/bike.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/player.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// The centre of an interface element on the screen, in pixels, as last laid out.
eng::Vec2 centre_on_screen(ride_world& r, const std::string& path) {
    eng::GameObject* go = r.world.find(path);
    EXPECT_NE(go, nullptr) << path;
    if (!go) return {};
    float scale = 1;
    for (eng::Transform* t = go->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->getComponent<eng::Canvas>()) {
            scale = c->scaleFactor();
            break;
        }
    eng::Vec2 c[4];
    go->getComponent<eng::RectTransform>()->canvasCorners(c);
    return (c[0] + c[2]) * 0.5f * scale;
}

// A press going down or up at a screen point, by the mouse or by a finger, then one frame.
void press(ride_world& r, bool mouse, bool down, eng::Vec2 at) {
    if (mouse) eng::Input::queue(eng::InputEvent::mouseButton(0, down, at));
    else eng::Input::queue(eng::InputEvent::touch(4, down ? eng::TouchPhase::Began : eng::TouchPhase::Ended, at));
    r.step();
}

bool logged(const std::string& line) {
    const auto& lines = eng::Log::keptLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

constexpr const char* jump_path = "ui/groups/game/controls/jump_btn";
constexpr const char* nitro_path = "ui/groups/game/controls/nitro_btn";

}  // namespace

TEST(HudButtons, HoldingTheJumpButtonPressesBothHalvesAndAFrozenOnePressesNothing) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        ride_world r;
        player& P = *r.PL;
        nui_game* hud = r.g->NUIgame.get();
        ASSERT_NE(hud, nullptr);
        ASSERT_EQ(G::get(&G::NUI)->cur_group, "game");
        r.step();
        const eng::Vec2 at = centre_on_screen(r, jump_path);
        ASSERT_FALSE(r.B->start_ride);

        press(r, mouse, true, at);
        r.step();  // the interface takes the press after the frame's touch step
        EXPECT_EQ(P.hold_left_btn, 1) << "the first frame of a press on both halves";
        EXPECT_EQ(P.hold_right_btn, 1);
        EXPECT_TRUE(r.B->start_ride) << "the press starts the waiting hero";
        r.step(20);
        EXPECT_EQ(P.hold_left_btn, 10);
        EXPECT_EQ(P.hold_right_btn, 10);
        EXPECT_GT(r.B->back_wheel_hold, 0.1f) << "held on: the back wheel";
        EXPECT_TRUE(r.B->ready_for_jump()) << "the bike hops what it meets";
        press(r, mouse, false, at);
        r.step(3);
        EXPECT_EQ(P.hold_left_btn + P.hold_right_btn, 0) << "let go: the press ends after its grace";
        EXPECT_FLOAT_EQ(r.B->back_wheel_hold, 0);

        // A script holds the hero's control: the frozen button presses nothing.
        hud->enable_holdable(false);
        press(r, mouse, true, at);
        r.step(5);
        EXPECT_EQ(P.hold_left_btn + P.hold_right_btn, 0);
        EXPECT_FLOAT_EQ(r.B->back_wheel_hold, 0);
        press(r, mouse, false, at);
    }
}

TEST(HudButtons, TheNitroButtonLightsWhileNitroIsHeldAndItsPressFindsItBurning) {
    eng::Log::keepLines(400);
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        ride_world r;
        nui_game* hud = r.g->NUIgame.get();
        ASSERT_TRUE(hud && hud->nitro_ico && hud->nitro_btn);
        r.press(1);
        r.step();
        const eng::Vec2 at = centre_on_screen(r, nitro_path);

        // None held: the glyph is dim and a press burns nothing.
        EXPECT_EQ(hud->nitro_ico->color, hud->nitro_off_color);
        press(r, mouse, true, at);
        press(r, mouse, false, at);
        EXPECT_TRUE(logged("hud: nitro button, no nitro held"));
        EXPECT_LT(r.B->NITRO->show_phase, 0.01f);
        EXPECT_EQ(r.PL->hold_left_btn + r.PL->hold_right_btn, 0) << "the press on the button steers nothing";

        // Nitro taken: the glyph lights, the press finds the flame burning the held nitro down.
        properties::SET_COUNT(r.B->prop_nitro_ID, 1);
        r.step();
        EXPECT_EQ(hud->nitro_ico->color, hud->nitro_on_color);
        press(r, mouse, true, at);
        press(r, mouse, false, at);
        EXPECT_TRUE(logged("hud: nitro button, the held nitro burns"));
        r.step(20);
        EXPECT_GT(r.B->NITRO->show_phase, 0.3f);
        EXPECT_LT(r.B->prop_nitro_ID->count, 1.0f);
        r.step(400);
        EXPECT_LE(r.B->prop_nitro_ID->count, 0.0f) << "burnt out";
        EXPECT_EQ(hud->nitro_ico->color, hud->nitro_off_color) << "empty again: the glyph dims";
        eng::Log::keepLines(0);
        eng::Log::keepLines(400);
    }
    eng::Log::keepLines(0);
}

TEST(HudButtons, TheStartPromptShowsWhileTheHeroWaitsForHisFirstPress) {
    ride_world r;
    nui_game* hud = r.g->NUIgame.get();
    ASSERT_TRUE(hud && hud->tap2play);
    r.step();
    EXPECT_TRUE(hud->tap2play->activeSelf()) << "the hero stands at his start";
    auto* txt = hud->tap2play->getComponent<eng::Text>();
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->text, "tap to play");
    // A script holding the control hides it; released, it is back.
    hud->enable_holdable(false);
    r.step();
    EXPECT_FALSE(hud->tap2play->activeSelf());
    hud->enable_holdable(true);
    r.step();
    EXPECT_TRUE(hud->tap2play->activeSelf());
    r.press(-1);
    r.step();
    EXPECT_FALSE(hud->tap2play->activeSelf()) << "the ride has started";
}

TEST(HudButtons, TheLessonsNameTheKeysThatHoldTheHalves) {
    ride_world r;
    localization* loc = r.g->LOC.get();
    ASSERT_NE(loc, nullptr);
    const std::string back_wheel = loc->find_string("tip_back_wheel");
    EXPECT_NE(back_wheel.find("Left+Right"), std::string::npos) << back_wheel;
    EXPECT_NE(back_wheel.find("A+D"), std::string::npos) << back_wheel;
    const std::string steer = loc->find_string("tip_steer");
    EXPECT_NE(steer.find("A/D"), std::string::npos) << steer;
}
