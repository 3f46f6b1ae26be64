// The floating info texts: the ring of slots, the colour words, the accumulating coin text, the
// flight of a text and its frame time, and the heart and property-bar glyph texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/core/symbols.h"
#include "game/shop/nui_shop.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_infopart.h"
#include "tests/support/TestWorld.h"

namespace {

using eng::Vec3;

// Builds the JSON of one slot, switched off at first. Its nui_infopart refers to its own object by
// full path, so the path here must match where SetUp hangs the slot in the tree, and the name must
// keep the same number.
std::string info_text(int i) {
    const std::string p = "ui/ctl/root/info_" + std::to_string(i);
    return R"({"name": "info_)" + std::to_string(i) + R"(", "active": false, "components": [
        {"type": "RectTransform"}, {"type": "Text"},
        {"type": "nui_infopart", "GO": {"ref": ")" + p + R"("}, "RT": {"ref": ")" + p + R"(", "type": "RectTransform"},
         "TXT": {"ref": ")" + p + R"(", "type": "Text"}}]})";
}

// Three info texts under a root, screen groups that show them (game, pause) or hide them (shop),
// and a hand-made hub holding the manager, the controller, the glyphs and the flight curve.
class InfoTexts : public ::testing::Test {
protected:
    // Three slots is the smallest ring the tests can work with as written: they expect the slot
    // order 1, 2, 0 and use slot 0 as the one left off beside two texts. Changing the size changes
    // those expected indices.
    static constexpr int kRing = 3;
    void SetUp() override {
        // Both lists are built in the same order, the slot objects for the tree and the references
        // for info_parts, so slot(i) is the object info_i.
        std::string parts, refs;
        for (int i = 0; i < kRing; ++i) {
            parts += (i ? "," : "") + info_text(i);
            refs += std::string(i ? "," : "") + R"({"ref": "ui/ctl/root/info_)" + std::to_string(i) + R"(", "type": "nui_infopart"})";
        }
        ASSERT_TRUE(t.build(R"([
          {"name": "ui", "components": [{"type": "nui", "nui_groups_root": {"ref": "ui/groups"}}],
           "children": [
             {"name": "groups", "children": [
               {"name": "game", "components": [{"type": "nui_group", "hide_info": false}]},
               {"name": "pause", "components": [{"type": "nui_group", "hide_info": false}]},
               {"name": "shop", "components": [{"type": "nui_group", "hide_info": true}]}]},
             {"name": "ctl", "components": [{"type": "nui_controller", "info_part_root": {"ref": "ui/ctl/root"},
                "info_red": [1, 0, 0, 1], "info_green": [0, 1, 0, 1], "info_blue": [0, 0, 1, 1],
                "info_yellow": [1, 1, 0, 1], "info_white": [0.9, 0.9, 0.9, 1],
                "info_parts": [)" + refs + R"(]}],
              "children": [{"name": "root", "children": [)" + parts + R"(]}]}]}
        ])")) << t.diagnostics().errors().front();
        // The hub is filled and published in G::AME before manualStart, show_group and the first
        // step, so whatever these look up through it finds the manager, the controller and the
        // curve already in place.
        hub = std::make_unique<G>();
        ui = t.find("ui")->getComponent<nui>();
        C = t.find("ui/ctl")->getComponent<nui_controller>();
        hub->NUI = ui;
        hub->NUIcontroller = C;
        sym.coin = "Θ";
        hub->SYM = &sym;
        // A curve that is 0 throughout gives a flying text no sideways push, so the positions in
        // most tests follow from the starting speed alone. The flight test puts a sloping curve
        // here instead.
        hub->curves.infopart_scale = eng::AnimationCurve::constant(0, 10, 0);
        G::AME = hub.get();
        ui->manualStart();
        ui->show_group("game");
        t.step();
    }
    // The time scale and G::AME are global and outlive the fixture. The scale goes back to 1 even
    // when a test stops halfway, and the pointer is cleared before the hub it points to is
    // destroyed.
    void TearDown() override {
        eng::Time::setTimeScale(1);
        G::AME = nullptr;
    }
    nui_infopart* slot(int i) const { return C->info_parts[static_cast<size_t>(i)].get(); }
    // cur_info_part is the index of the slot used last, not the next free one, so this gives the
    // newest text only after one has been added. A coin added to a running coin text does not move
    // it.
    nui_infopart* last() const { return slot(C->cur_info_part); }
    int texts_on() const {
        int n = 0;
        for (const auto& P : C->info_parts) n += P->is_on();
        return n;
    }

    // Members are destroyed in reverse order, so the world declared first outlives the hub that
    // refers to its components.
    testing_support::TestWorld t;
    std::unique_ptr<G> hub;
    symbols sym;
    nui* ui = nullptr;
    nui_controller* C = nullptr;
};

TEST_F(InfoTexts, TheTextAfterAFullRingReusesTheFirstSlotAtOnceAndRestartsItsFlight) {
    std::vector<int> slots;
    for (int i = 0; i < kRing; ++i) {
        C->add_info_part("text " + std::to_string(i), 5.0f);
        slots.push_back(C->cur_info_part);
    }
    // The index starts at 0 and moves on before the slot is filled: 0 to 1, 1 to 2, then 2 wraps
    // to 0. Slot 0 is therefore filled last.
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 0})) << "the slot after the one used last";
    t.step(3);
    nui_infopart* first = slot(1);
    ASSERT_TRUE(first->is_on());
    EXPECT_NE(first->local_position().x, C->standart_info_part_V3.x) << "it is flying";

    // Slot 1 still has almost 5 s left and has already moved and slowed, so the text, place, time
    // and speed checked below must all have been overwritten.
    C->add_info_part("text 3", Vec3{0, 40, 0}, 2.0f);
    EXPECT_EQ(C->cur_info_part, 1);
    EXPECT_EQ(first->TXT->text, "text 3");
    EXPECT_EQ(first->local_position(), (Vec3{0, 40, 0}));
    EXPECT_FLOAT_EQ(first->timer, 2);
    EXPECT_EQ(first->speed, (Vec3{-2000, 50, 0})) << "the reused slot starts its flight anew";
    EXPECT_EQ(texts_on(), kRing);
}

TEST_F(InfoTexts, EveryShortFormFillsInTheStandardPlaceOneSecondAndPlainWhite) {
    const Vec3 std_pos = C->standart_info_part_V3, at{-30, 70, 0};
    const eng::Color white = eng::Color::white();
    struct Case {
        const char* form;
        std::function<void()> call;
        Vec3 pos;
        float timer;
        eng::Color color;
    };
    // The places and most of the times differ from the defaults, so a form that drops or swaps an
    // argument shows up. The eight calls go round the ring more than twice: the sixth lands in
    // slot 0, which the third left red, so plain white has to be written and not just left alone.
    const std::vector<Case> cases = {
        {"(ST)", [&] { C->add_info_part("a"); }, std_pos, 1, white},
        {"(ST, pos)", [&] { C->add_info_part("a", at); }, at, 1, white},
        {"(ST, shadow)", [&] { C->add_info_part("a", std::string("red")); }, std_pos, 1, C->info_red},
        {"(ST, pos, shadow)", [&] { C->add_info_part("a", at, std::string("green")); }, at, 1, C->info_green},
        {"(ST, timer)", [&] { C->add_info_part("a", 2.5f); }, std_pos, 2.5f, white},
        {"(ST, pos, timer)", [&] { C->add_info_part("a", at, 3.0f); }, at, 3, white},
        {"(ST, timer, shadow)", [&] { C->add_info_part("a", 4.0f, std::string("blue")); }, std_pos, 4, C->info_blue},
        {"(ST, pos, timer, shadow)", [&] { C->add_info_part("a", at, 5.0f, std::string("yellow")); }, at, 5, C->info_yellow},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(last()->local_position(), c.pos) << c.form;
        EXPECT_FLOAT_EQ(last()->timer, c.timer) << c.form;
        EXPECT_EQ(last()->TXT->color, c.color) << c.form;
    }
}

TEST_F(InfoTexts, ColourWordsPickTheirColourAndAnyOtherWordKeepsTheSlotsColour) {
    // With one slot the index wraps from 0 back to 0.
    C->info_parts.resize(1);  // every text in the same slot
    const eng::Color old{0.2f, 0.3f, 0.4f, 1};
    // The word "null" gives pure white, while "white" gives the controller's own info_white, set
    // to 0.9 grey in the scene. Matching is case-sensitive, so "Red" counts as an unknown word.
    const struct {
        const char* word;
        eng::Color expected;
    } cases[] = {{"null", eng::Color::white()}, {"", eng::Color::white()}, {"red", C->info_red},
                 {"green", C->info_green},      {"yellow", C->info_yellow}, {"blue", C->info_blue},
                 {"white", C->info_white},      {"purple", old},            {"Red", old}};
    for (const auto& c : cases) {
        // The old colour is put back before each word, otherwise an unknown word would show the
        // colour of the case before it.
        slot(0)->TXT->color = old;
        C->add_info_part("a", std::string(c.word));
        EXPECT_EQ(slot(0)->TXT->color, c.expected) << '"' << c.word << '"';
    }
}

TEST_F(InfoTexts, CoinsInARowAddUpInOneTextThatGrowsWithTheSum) {
    for (int i = 0; i < 3; ++i) {
        C->add_coin_infopart(1);
        t.step(10);  // a sixth of a second between the coins
    }
    nui_infopart* coin = C->cur_coin_infopart.get();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(C->cur_info_part, 1) << "one slot for all three";
    EXPECT_EQ(texts_on(), 1);
    EXPECT_EQ(coin->TXT->text, "<size=35>+Θ3</size>");
    EXPECT_EQ(coin->TXT->color, C->info_yellow);
    // The last coin set the timer to 2 and ten frames of 1/60 s followed, which leaves about 1.83
    // s.
    EXPECT_NEAR(coin->timer, 2 - 10.0f / 60, 1e-4) << "each coin gives the text 2 s again";

    // Starting from 3, the sums run 9, 10, 19, 20, 99, 100, 249, 250. Each pair holds the last sum
    // of one size and the first of the next, so the text grows at 10, 20, 100 and 250.
    const struct {
        int add;
        const char* size;
    } steps[] = {{6, "<size=35>"}, {1, "<size=45>"}, {9, "<size=45>"}, {1, "<size=55>"}, {79, "<size=55>"},
                 {1, "<size=65>"}, {149, "<size=65>"}, {1, "<size=75>"}};
    for (const auto& s : steps) {
        C->add_coin_infopart(s.add);
        EXPECT_EQ(coin->TXT->text.substr(0, 9), s.size) << "at a sum of " << C->cur_coin_infopart_count;
    }
    EXPECT_EQ(C->cur_coin_infopart_count, 250);
    EXPECT_EQ(coin->TXT->text, "<size=75>+Θ250</size>");

    // The 125 frames make about 2.08 s, counted from the last coin, since that one renewed the
    // time.
    t.step(125);  // 2 s and a little more
    EXPECT_FALSE(coin->is_on());
    EXPECT_EQ(C->cur_coin_infopart.get(), nullptr) << "a text that went out takes no more coins";
    C->add_coin_infopart(1);
    EXPECT_EQ(C->cur_info_part, 2) << "the next coin starts a new text";
    EXPECT_EQ(last()->TXT->text, "<size=35>+Θ1</size>");
}

TEST_F(InfoTexts, ANormalTextInTheCoinTextsSlotEndsTheCount) {
    C->add_coin_infopart(5);
    nui_infopart* coin = C->cur_coin_infopart.get();
    C->add_info_part("x");
    C->add_info_part("y");
    // The coins sit in slot 1, and x and y took slots 2 and 0. This coin joins slot 1 without
    // moving the ring index, which is why the next normal text lands on slot 1 and replaces the
    // coins.
    C->add_coin_infopart(1);
    EXPECT_EQ(C->cur_coin_infopart_count, 6) << "other slots leave the count alone";
    C->add_info_part("over the coins");
    EXPECT_EQ(last(), coin);
    EXPECT_EQ(C->cur_coin_infopart.get(), nullptr);
    C->add_coin_infopart(1);
    EXPECT_NE(C->cur_coin_infopart.get(), coin);
    EXPECT_EQ(C->cur_coin_infopart_count, 1);
    EXPECT_EQ(coin->TXT->text, "over the coins");

    // Switching the texts off (a ride reset does) forgets the coin text too.
    for (const auto& P : C->info_parts) P->GO->setActive(false);
    EXPECT_EQ(C->cur_coin_infopart.get(), nullptr);
}

// With no slots there is nothing to index or wrap around, so both calls must leave the ring index
// and the coin text as they were.
TEST_F(InfoTexts, AnEmptyRingShowsNothing) {
    C->info_parts.clear();
    C->add_info_part("x", 2.0f, std::string("red"));
    C->add_coin_infopart(3);
    EXPECT_EQ(C->cur_coin_infopart.get(), nullptr);
    EXPECT_EQ(C->cur_info_part, 0);
}

TEST_F(InfoTexts, ATextFliesLeftFastThenSlowsWithThePushOfTheCurveAtItsRemainingTime) {
    hub->curves.infopart_scale = eng::AnimationCurve::linear(0, 0, 10, 10);  // the value is the time left
    C->add_info_part("a");
    nui_infopart* P = last();
    EXPECT_EQ(P->speed, (Vec3{-2000, 50, 0}));
    t.step(1, 0.05f);
    EXPECT_FLOAT_EQ(P->timer, 0.95f);
    EXPECT_FLOAT_EQ(P->deltaTime, 0.05f);
    // Pushed by 25 x 0.95 once, then moved for the frame, then the speeds ease toward 0 (y by a
    // factor of 20 x dt, which is capped at 1; x by 10 x dt).
    const float vx = -2000 + 25 * 0.95f;
    // In numbers: the push is 23.75, so the speed is -1976.25 and x goes from 50 to about -48.81.
    // The move uses the speed before it eases; afterwards x keeps half of it (10 x 0.05) and y
    // drops to 0 (20 x 0.05 = 1).
    EXPECT_NEAR(P->local_position().x, 50 + vx * 0.05f, 1e-3);
    EXPECT_NEAR(P->local_position().y, -25 + 50 * 0.05f, 1e-4);
    EXPECT_NEAR(P->speed.x, vx * 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(P->speed.y, 0);
}

TEST_F(InfoTexts, ATextWhoseTimeRunsOutStillMovesInThatFrameAndThenStops) {
    C->add_info_part("a", 0.05f);
    nui_infopart* P = last();
    t.step(1, 0.1f);
    EXPECT_FALSE(P->is_on());
    // The timer is not clamped at 0: 0.05 less a frame of 0.1 leaves -0.05.
    EXPECT_FLOAT_EQ(P->timer, -0.05f);
    EXPECT_NEAR(P->local_position().x, 50 - 2000 * 0.1f, 1e-3) << "the step ran to its end";
    const Vec3 stopped = P->local_position();
    t.step(3, 0.1f);
    EXPECT_EQ(P->local_position(), stopped);
}

// A text lifts another that is level with it or less than 60 above it, by 50 in this frame. At d =
// 0 the lower one acts first and lifts the upper to 50, which then finds the lower beneath it and
// leaves it alone. At d = -0.1 the roles swap and the "lower" text is the one lifted.
TEST_F(InfoTexts, TextsStackedJustAboveAreLiftedSoThatABurstFansOutUpward) {
    // Two texts standing still at y 0 (the earlier one, which moves first) and at y 0 + d.
    const struct {
        float d;
        float lower_y, upper_y;  // after one frame of 0.1 s
    } cases[] = {{0, 0, 50}, {59.9f, 0, 109.9f}, {60, 0, 60}, {-0.1f, 50, -0.1f}, {-60, 0, -60}};
    for (const auto& c : cases) {
        // Resetting the index puts the pair into slots 1 and 2 in each case, leaving slot 0 off.
        C->cur_info_part = 0;
        C->add_info_part("lower", Vec3{0, 0, 0}, 5.0f);
        C->add_info_part("upper", Vec3{0, c.d, 0}, 5.0f);
        // Without speed of their own, and with the flat curve, the texts move only by the lift.
        for (int i : {1, 2}) slot(i)->speed = {};
        t.step(1, 0.1f);
        EXPECT_NEAR(slot(1)->local_position().y, c.lower_y, 1e-3) << "d = " << c.d;
        EXPECT_NEAR(slot(2)->local_position().y, c.upper_y, 1e-3) << "d = " << c.d;
        EXPECT_FLOAT_EQ(slot(0)->local_position().y, 0) << "a text that is off is not pushed";
    }
}

// Real time is used only when the time scale is below 1 and the current group does not hide the
// texts. So "game" at 0.5 still gives 0.1, no group at 0.5 gives 0.05, the hiding shop at 0 stands
// still, and a scale of 2 speeds the texts up.
TEST_F(InfoTexts, DuringAPauseThatLeavesThemInViewTheTextsRunOnRealTime) {
    const struct {
        float scale;
        const char* group;
        float expected_dt;  // for a real frame of 0.1 s
    } cases[] = {{1, "game", 0.1f},   {0, "pause", 0.1f}, {0, "shop", 0},
                 {0.5f, "", 0.05f},   {0.5f, "game", 0.1f}, {2, "game", 0.2f}};
    for (const auto& c : cases) {
        ui->show_group(c.group);
        C->add_info_part("a", 5.0f);
        nui_infopart* P = last();
        eng::Time::setTimeScale(c.scale);
        t.step(1, 0.1f);
        eng::Time::setTimeScale(1);
        EXPECT_NEAR(P->deltaTime, c.expected_dt, 1e-6) << c.group << " at time scale " << c.scale;
        EXPECT_NEAR(P->timer, 5 - c.expected_dt, 1e-5) << c.group << " at time scale " << c.scale;
    }
}

// Whole lives come first and a half life adds one last glyph, so 2.5 gives two and a half hearts.
// Zero and below share one glyph. The match is exact: 1.0001 is not taken as 1.
TEST(LifeText, HeartsForHalfLivesUpToFiveAndQuestionMarksForTheRest) {
    const struct {
        float count;
        const char* text;
    } cases[] = {{-1, "Φ"},      {0, "Φ"},        {0.5f, "Ι"},     {1, "Ψ"},         {1.5f, "ΨΙ"},
                 {2, "ΨΨ"},      {2.5f, "ΨΨΙ"},   {3, "ΨΨΨ"},      {3.5f, "ΨΨΨΙ"},   {4, "ΨΨΨΨ"},
                 {4.5f, "ΨΨΨΨΙ"}, {5, "ΨΨΨΨΨ"},  {0.25f, "???"},  {5.5f, "???"},    {1.0001f, "???"}};
    for (const auto& c : cases) EXPECT_EQ(nui_controller::print_life(c.count), c.text) << c.count;
}

// The filled and the empty part are rounded separately, so the bar's length can differ from the
// maximum. For 2.5 of 5 both halves round to 2, four glyphs in all; for 3.5 of 5 they round to 4
// and 2, six in all.
TEST(PropertyBar, OneGlyphPerPointFilledThenEmptyRoundedHalfToEven) {
    property P;
    const struct {
        float count, max;
        std::string filled, empty;
    } cases[] = {{3, 5, "ΉΉΉ", "ΉΉ"}, {2.5f, 5, "ΉΉ", "ΉΉ"}, {3.5f, 5, "ΉΉΉΉ", "ΉΉ"}, {0, 2, "", "ΉΉ"}, {4, 4, "ΉΉΉΉ", ""}};
    for (const auto& c : cases) {
        P.count = c.count;
        P.max_count = c.max;
        EXPECT_EQ(nui_controller::draw_bike_prop_value("Speed ", &P),
                  "Speed <color=#E772CFFF>" + c.filled + "</color><color=#D250B864>" + c.empty + "</color>")
            << c.count << " of " << c.max;
        // A colour passed in is used for both parts, which then differ only in their alpha digits,
        // FF for the filled and 40 for the empty. The default form above has a separate colour for
        // each.
        EXPECT_EQ(nui_controller::draw_bike_prop_value("", &P, "12AB34"),
                  "<color=#12AB34FF>" + c.filled + "</color><color=#12AB3440>" + c.empty + "</color>")
            << c.count << " of " << c.max;
    }
}

// The level is read from the property whose set_name is "speed". Called without a bike,
// get_bike_lvl takes the shop's shop_bike, and a missing bike or property gives 0.
TEST_F(InfoTexts, TheBikeLevelIsItsSpeedPropertyRoundedHalfToEven) {
    property speed;
    speed.set_name = "speed";
    eng::GameObject* bike = t.world().createObject("bike");
    bike->addComponent<properties>()->PROPS.push_back(&speed);
    eng::GameObject* bare = t.world().createObject("bare");
    bare->addComponent<properties>();
    nui_shop* shop = t.world().createObject("shop")->addComponent<nui_shop>();
    hub->SHOP = shop;
    const struct {
        float count;
        int lvl;
    } cases[] = {{3, 3}, {2.5f, 2}, {3.5f, 4}, {2.4f, 2}};
    for (const auto& c : cases) {
        speed.count = c.count;
        EXPECT_EQ(C->get_bike_lvl(bike), c.lvl) << c.count;
        shop->shop_bike = bike;
        EXPECT_EQ(C->get_bike_lvl(), c.lvl) << "the shop's bike at " << c.count;
    }
    EXPECT_EQ(C->get_bike_lvl(bare), 0) << "no speed property";
    EXPECT_EQ(C->get_bike_lvl(nullptr), 0);
    shop->shop_bike = nullptr;
    EXPECT_EQ(C->get_bike_lvl(), 0);
}

}  // namespace
