// The small interface widgets: the blinking text's cycle and wrap, the sign and turn-back arrow
// with and without a ridden hero bike, the running arrow's marks and its two runs, the switch
// button, and the map tints.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/player/bike.h"
#include "game/ui/nui_blink_object.h"
#include "game/ui/nui_btn_switcher.h"
#include "game/ui/nui_map_tints.h"
#include "game/ui/nui_screen_navi_front.h"
#include "game/ui/nui_screen_sign.h"
#include "tests/game/player/ride_world.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// The blink time advances by real seconds times time_scale, here 2 radians per second, and the
// text shows while the sine of that time is positive. The three steps add up to 606 frames, so the
// checks fall just before pi, just after it and just past the wrap at 20.
TEST(Widgets, TheBlinkingTextIsOnForHalfASineCycleAndWrapsAtTenCycles) {
    TestWorld tw;
    ASSERT_TRUE(tw.build(R"([{"name": "t", "components": [{"type": "Text", "text": "tap"},
        {"type": "nui_blink_object", "TEXT": {"ref": "t", "type": "Text"}, "time_scale": 2, "time": 7}]}])"));
    auto* blink = tw.find("t")->getComponent<nui_blink_object>();
    auto* text = tw.find("t")->getComponent<eng::Text>();
    // The scene data sets time to 7, so reading 0 here shows that enabling overwrites a stored
    // value.
    EXPECT_EQ(blink->time, 0.0f);  // enabling starts the cycle
    tw.world().clock().timeScale = 0;  // real time: a paused game blinks on
    tw.step(93);  // 1.55 s: 3.1 radians
    EXPECT_TRUE(text->enabled());
    // 96 frames at 2 radians per second give 3.2, just above pi, where the sine has turned
    // negative.
    tw.step(3);  // 1.6 s: past pi/2 s
    EXPECT_FALSE(text->enabled());
    tw.step(600 - 96 + 6);  // 10.1 s: 20.2 radians wrap to 0.2
    EXPECT_NEAR(blink->time, 0.2f, 1e-3f);
    EXPECT_TRUE(text->enabled());
    tw.world().clock().timeScale = 1;
}

// With no hero bike the timer does not count down from 3.5: a single step puts it straight to -1
// and deactivates the object.
TEST(Widgets, WithoutARiddenHeroBikeTheSignGoesAtOnce) {
    TestWorld tw;
    ASSERT_TRUE(tw.build(R"([{"name": "sign", "components": [{"type": "nui_screen_sign"}]}])"));
    auto* sign = tw.find("sign")->getComponent<nui_screen_sign>();
    sign->reset_timer();
    EXPECT_EQ(sign->timer, 3.5f);
    tw.step();
    EXPECT_EQ(sign->timer, -1.0f);
    EXPECT_FALSE(tw.find("sign")->activeSelf());
}

TEST(Widgets, TheTurnBackArrowPulsesUntilTheRideStartsAndThenRunsOut) {
    ride_testing::ride_world r;
    ASSERT_TRUE(r.B->bike_RB && r.B->bike_RB->isKinematic());
    eng::GameObject* go = r.world.createObject("sign");
    eng::GameObject* arrow = r.world.createObject("arrow");
    arrow->transform()->setParent(go->transform(), false);
    auto* sign = go->addComponent<nui_screen_sign>();
    sign->turn_back_T = arrow->transform();
    // The curve rises from 1 to 2, so the arrow's scale must swing between those values. The
    // limits 1.1 and 1.9 below show that the pulse gets close to both ends.
    sign->tb = eng::AnimationCurve::linear(0, 1, 1, 2);
    sign->reset_timer();
    EXPECT_EQ(sign->timer, 3.0f);
    r.B->start_ride = false;
    float smallest = 10, largest = 0;
    for (int f = 0; f < 600; ++f) {  // 10 s standing: it never runs out
        // The flag is set again before every step, so each frame begins with the bike standing
        // whatever the previous step did to it.
        r.B->start_ride = false;
        r.step();
        ASSERT_TRUE(go->activeSelf());
        smallest = std::min(smallest, arrow->transform()->localScale().x);
        largest = std::max(largest, arrow->transform()->localScale().x);
    }
    EXPECT_LT(smallest, 1.1f);  // the pulse runs through the curve
    EXPECT_GT(largest, 1.9f);
    r.B->start_ride = true;
    // The pulse leaves the timer at some value below 3, so the expected run-out time is worked out
    // from this reading and not from the reset value.
    const float from = sign->timer;
    EXPECT_LT(from, 3.0f);
    int frames = 0;
    // The frame limit ends the loop even if the sign never goes, and the check after it then
    // fails.
    while (go->activeSelf() && frames < 600) {
        r.B->start_ride = true;
        r.step();
        ++frames;
    }
    EXPECT_FALSE(go->activeSelf());
    // Once the ride starts the timer falls by 0.7 per second: 2.1 left would take 3 s, or 180
    // frames. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(frames / 60.0f, from / 0.7f, 0.05f);
    EXPECT_LE(frames / 60.0f, 3.0f / 0.7f + 0.05f);
}

// The phase grows by 7 per second, and a step that crosses several marks shows only the last of
// them.
TEST(Widgets, TheRunningArrowShowsTheLastMarkCrossedAndGoesAfterTwoRuns) {
    TestWorld tw;
    ASSERT_TRUE(tw.build(R"([{"name": "a", "components": [{"type": "Text"},
        {"type": "nui_screen_navi_front", "TXT": {"ref": "a", "type": "Text"}}]}])"));
    eng::GameObject* go = tw.find("a");
    auto* nav = go->getComponent<nui_screen_navi_front>();
    auto* text = go->getComponent<eng::Text>();
    EXPECT_EQ(nav->phase, -5.0f);
    EXPECT_EQ(text->text, "");
    // Starting just below zero makes the first long step cross mark 0 as well: -0.2 + 7/3 = 2.13.
    nav->phase = -0.2f;
    tw.step(1, 1.0f / 3);  // to 2.13 (a third of a second is the longest frame): marks 0, 1 and 2 in one step
    EXPECT_EQ(text->text, "\u037D");
    tw.step(1, 0.3f);  // to 4.23: mark 4 (7 - 3)
    EXPECT_EQ(text->text, "\u037E");
    tw.step(1, 0.3f);  // to 6.33: marks 5 and 6, the empty end
    EXPECT_EQ(text->text, "");

    // Switching the object off and on must reset both phase and count, otherwise the 6.33 reached
    // above would shorten the timing that follows.
    go->setActive(false);
    go->setActive(true);  // from the start: 5/7 s of waiting, then two runs of 8.5/7 s
    EXPECT_EQ(nav->count, 0);
    // The first run ends after 13.5/7 = 1.93 s and the second after 22/7 = 3.14 s, so 186 and 192
    // frames lie on either side of the second end.
    tw.step(186);  // 3.1 s
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(nav->count, 1);
    tw.step(6);  // 3.2 s
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(nav->count, 2);
}

TEST(Widgets, TheSwitchButtonFlipsItsComponentAndShowsTheState) {
    TestWorld tw;
    ASSERT_TRUE(tw.build(R"([{"name": "b", "components": [{"type": "Text"}, {"type": "nui_blink_object"},
        {"type": "nui_btn_switcher", "bCOMPONENT": {"ref": "b", "type": "nui_blink_object"}, "TXT": {"ref": "b", "type": "Text"},
         "TXTname": "blink"}]}])"));
    eng::GameObject* go = tw.find("b");
    auto* blink = go->getComponent<nui_blink_object>();
    auto* sw = go->getComponent<nui_btn_switcher>();
    auto* text = go->getComponent<eng::Text>();
    // The button reads the component's own enabled state, so a change made elsewhere appears in
    // the label once update_txt runs.
    blink->setEnabled(false);
    sw->update_txt();
    EXPECT_EQ(text->text, "blink\nfalse");
    // A press flips the component and rewrites the label itself, with no separate update_txt call.
    sw->press_btn();
    EXPECT_TRUE(blink->enabled());
    EXPECT_EQ(text->text, "blink\ntrue");
    // The flag only decides whether a line break stands between name and value; without it they
    // are joined with no separator.
    sw->TXT_name_value_break = false;
    sw->press_btn();
    EXPECT_EQ(text->text, "blinkfalse");
}

TEST(Widgets, TheMapTintsGoOnTheTintColourOfTheirMaterials) {
    TestWorld tw;
    ASSERT_TRUE(tw.build(R"([{"name": "m", "components": [{"type": "nui_road_map"}, {"type": "nui_link_map"}, {"type": "MeshRenderer"}]}])"));
    eng::GameObject* go = tw.find("m");
    eng::Material left("lit"), right("lit"), link("lit");
    eng::GameObject* halves[2] = {tw.world().createObject("left"), tw.world().createObject("right")};
    auto* road = go->getComponent<nui_road_map>();
    eng::Material* mats[2] = {&left, &right};
    for (int i = 0; i < 2; ++i) {
        auto* smr = halves[i]->addComponent<eng::SkinnedMeshRenderer>();
        smr->materials = {mats[i]};
        // The order matters: left becomes index 0 and right index 1, and set_color picks its side
        // by that index.
        road->SMR.push_back(smr);
    }
    const eng::Color side{1, 0, 0, 1}, other{0, 0, 1, 1};
    // Index 1 receives the first colour and the remaining half the second.
    road->set_color(side, other, 1);
    EXPECT_EQ(right.getColor("_TintColor"), side);
    EXPECT_EQ(left.getColor("_TintColor"), other);
    road->set_color(eng::Color{0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(left.getColor("_TintColor"), right.getColor("_TintColor"));

    // Left has the higher red, 0.5 against 0.25, while right leads in green and blue, so only a
    // choice by red gives the result below.
    left.setColor("_TintColor", {0.5f, 0.1f, 0.1f, 1});
    right.setColor("_TintColor", {0.25f, 0.8f, 0.8f, 0.5f});
    auto* map = go->getComponent<nui_link_map>();
    auto* mr = go->getComponent<eng::MeshRenderer>();
    mr->material_slot0 = &link;
    map->MR = mr;
    map->SMRS = {road->SMR[0], road->SMR[1]};
    map->update_color();
    const eng::Color got = mr->material()->getColor("_TintColor");
    EXPECT_NEAR(got.r, 0.6f, 1e-5f);  // the reddest, 1.2 times brighter
    EXPECT_NEAR(got.g, 0.12f, 1e-5f);
    // Alpha is scaled along with the colour and not clamped: 1 * 1.2 stays 1.2.
    EXPECT_NEAR(got.a, 1.2f, 1e-5f);
}

}  // namespace
