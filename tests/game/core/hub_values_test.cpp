// The hub's shared computations: centre line, masks, clamps, colour texts, shuffles, clocks,
// coins and the coded values, plus the small price list.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/shop/item_type.h"
#include "game/ui/nui.h"
#include "game/world/road_builder.h"
#include "tests/support/TestWorld.h"

namespace {

using eng::Vec3;

// A hub outside any scene, registered as G::AME for the static helpers, with a road builder
// whose centre line the test sets.
class HubValues : public ::testing::Test {
protected:
    // The builder is wired by hand since this hub is in no scene and runs no start steps. Static
    // helpers such as lerp3V3 reach their data through G::AME, so it must point here before a test
    // calls them.
    void SetUp() override {
        hub.BLD = &builder;
        G::AME = &hub;
    }
    // The hub is a member of the fixture and dies with it, so the static pointer must not keep its
    // address for the next test.
    void TearDown() override { G::AME = nullptr; }
    void line(std::vector<Vec3> pts) { builder.spline_points = std::move(pts); }
    // Compares each axis with an absolute tolerance. A failure is reported at these lines, so
    // callers that loop add a SCOPED_TRACE to name their case.
    static void expectNear(Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    }
    road_builder builder;
    G hub;
};

TEST_F(HubValues, LinePosIsPiecewiseLinearAndHeldAtTheEnds) {
    line({{10, 0, 0}, {11, 1, 0}, {12, 3, 2}});
    struct Case { float x; Vec3 expected; };
    // At 11.25 the point lies a quarter of the way from {11, 1, 0} to {12, 3, 2}: y = 1 + 0.25 x 2
    // = 1.5 and z = 0.5. Outside the line the whole end point comes back, so x = 9 yields x = 10.
    for (const Case& c : {Case{10.5f, {10.5f, 0.5f, 0}}, Case{11.25f, {11.25f, 1.5f, 0.5f}}, Case{11, {11, 1, 0}},
                          Case{9, {10, 0, 0}}, Case{12, {12, 3, 2}}, Case{40, {12, 3, 2}}}) {
        SCOPED_TRACE(c.x);
        expectNear(hub.line_pos(c.x), c.expected);
    }
    // The height at 10 less the height at 12, 0 - 3; it is not divided by the distance, which
    // would give -1.5.
    EXPECT_FLOAT_EQ(hub.line_normal(10, 12), -3);
}

TEST_F(HubValues, LinePosOnAnEmptyCentreLineIsZero) {
    expectNear(hub.line_pos(5), Vec3::zero());
    // A hub without a road builder has to give the same answer as an empty line, so callers need
    // no check of their own.
    hub.BLD = nullptr;
    expectNear(hub.line_pos(5), Vec3::zero());
}

TEST_F(HubValues, LinePosNormalFollowsTheRise) {
    struct Case { float rise; Vec3 normal; };
    // The expected values agree with {-0.6 r, 1 - r, 0} brought to length one, for a rise r. A
    // rise of 0.5 gives {-0.3, 0.5, 0} before scaling, and a rise of 1 leaves only the x part.
    // This is steeper than the true perpendicular {-r, 1, 0}.
    for (const Case& c : {Case{0, {0, 1, 0}}, Case{1, {-1, 0, 0}}, Case{0.5f, Vec3(-0.3f, 0.5f, 0).normalized()}}) {
        SCOPED_TRACE(c.rise);
        std::vector<Vec3> pts;
        for (int i = 0; i < 6; ++i) pts.push_back({static_cast<float>(i), c.rise * i, 0});
        line(pts);
        // The results are left in the hub's cur_hit_point and cur_hit_normal, so the next call
        // overwrites them.
        hub.line_pos_normal(2);
        expectNear(hub.cur_hit_point, {2, 2 * c.rise, 0});
        expectNear(hub.cur_hit_normal, c.normal);
    }
}

// Each layer number sets one bit: layers 0 and 8 give 1 + 256 = 257, and a first argument of true
// inverts the finished mask. Layer 33 becomes 33 - 32 = 1, hence bit value 2. The default cast
// mask leaves out layer 2 alone.
TEST(HubMasks, CreateLayerMask) {
    EXPECT_EQ(G::CreateLayerMask(false, 0, 8), 257);
    EXPECT_EQ(G::CreateLayerMask(true, {0, 8}), ~257);
    EXPECT_EQ(G::CreateLayerMask(false, 33), 2) << "layer numbers wrap at 32";
    EXPECT_EQ(G::CreateLayerMask(false), 0);
    EXPECT_EQ(G::default_cast_mask(), ~(1 << 2));
}

TEST_F(HubValues, ClampsPerAxis) {
    expectNear(hub.clampV3({-5, 0.5f, 9}, {0, 0, 0}, {1, 1, 1}), {0, 0.5f, 1});

    testing_support::TestWorld t;
    // The soft clamp scales its weight by the engine's frame time, so a frame has to run before it
    // is called.
    t.step(1, 0.1f);  // frame time 0.1 s
    const Vec3 lo{0, 0, 0}, hi{10, 10, 10};
    expectNear(hub.SoftClampV3({-4, 5, 14}, lo, hi, 10), {0, 5, 10});  // weight 0.1 x 10 reaches the bounds
    expectNear(hub.SoftClampV3({-4, 5, 14}, lo, hi, 5), {-2, 5, 12});  // weight 0.5 goes half way
    expectNear(hub.SoftClampV3({3, 5, 7}, lo, hi, 5), {3, 5, 7});      // inside the bounds: unchanged
}

TEST_F(HubValues, Lerp3V3BlendsTowardTheBendByTheHubCurve) {
    const Vec3 a{0, 0, 0}, b{5, 2, 0}, c{10, 0, 0};
    hub.curves.lerp3V3 = eng::AnimationCurve::constant(0, 1, 0);
    // With the curve at 0 the middle point has no influence: 0.3 of the way from a to c is {3, 0,
    // 0}.
    expectNear(G::lerp3V3(a, b, c, 0.3f), {3, 0, 0});
    hub.curves.lerp3V3 = eng::AnimationCurve::constant(0, 1, 1);
    // V2 + blend(V1 - V2, 0, t) - blend(0, V3 - V2, 1 - t) at t = 0.5
    expectNear(G::lerp3V3(a, b, c, 0.5f), {0, 2, 0});
}

TEST_F(HubValues, ColourTexts) {
    EXPECT_EQ(hub.colorToHex({255, 0, 0, 255}), "FF0000FF");
    EXPECT_EQ(hub.colorToHex({1, 171, 16, 0}), "01AB1000");
    struct Case { const char* hex; eng::Color expected; };
    // The prefix # or 0x is optional, six digits mean full alpha, and eight carry their own. Any
    // other length or a digit that is not hexadecimal gives white, even when only the alpha pair
    // is bad.
    for (const Case& c : {Case{"#00FF00", {0, 1, 0, 1}}, Case{"#00FF0080", {0, 1, 0, 128 / 255.0f}},
                          Case{"0x00FF00", {0, 1, 0, 1}}, Case{"ff8000", {1, 128 / 255.0f, 0, 1}},
                          Case{"#0F0", eng::Color::white()}, Case{"", eng::Color::white()},
                          Case{"#GG0000", eng::Color::white()}, Case{"#00FF00ZZ", eng::Color::white()}}) {
        SCOPED_TRACE(c.hex);
        const eng::Color got = hub.hexToColor(c.hex);
        EXPECT_NEAR(got.r, c.expected.r, 1e-6f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-6f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-6f);
        EXPECT_NEAR(got.a, c.expected.a, 1e-6f);
    }
}

TEST_F(HubValues, ShufflesTakeEveryElementOnceAndEmptyTheSource) {
    // A fixed seed makes the run repeatable, but the order itself is not asserted: sorting shows
    // only that no element was lost or doubled.
    eng::Random::seed(7);
    std::vector<Vec3> src;
    for (int i = 0; i < 5; ++i) src.push_back({static_cast<float>(i), 0, 0});
    std::vector<Vec3> out = hub.shuffleV3List(src);
    EXPECT_TRUE(src.empty());
    ASSERT_EQ(out.size(), 5u);
    std::vector<float> xs;
    for (const Vec3& v : out) xs.push_back(v.x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3, 4}));

    std::vector<task*> none;
    EXPECT_TRUE(hub.shuffle_tasks(none).empty());
}

TEST_F(HubValues, UnscaledDeltaTimeIsBoundedAfterAHitch) {
    testing_support::TestWorld t;
    t.step(1, 0.2f);
    EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime(), 0.2f);
    // The hub caps the frame time at 0.025 s while the engine still reports 0.2; shorter frames
    // pass unchanged.
    EXPECT_FLOAT_EQ(hub.unscaledDeltaTime(), 0.025f);
    t.step(1, 0.01f);
    EXPECT_FLOAT_EQ(hub.unscaledDeltaTime(), 0.01f);
}

TEST_F(HubValues, CodedValuesComeBackWhole) {
    for (float v : {0.0f, 12.0f, 1.0f, 987654.0f}) {
        // The coded form must differ from the plain value even for 0, and decoding must restore it
        // exactly, so the comparison allows no tolerance.
        EXPECT_NE(hub.code(v), v);
        EXPECT_EQ(hub.decode(hub.code(v)), v);
    }
}

TEST_F(HubValues, CoinsAreTheRoundedGoldStatistic) {
    testing_support::TestWorld t;
    ASSERT_TRUE(t.build(R"([
      {"name": "ui", "components": [{"type": "nui", "nui_groups_root": {"ref": "ui/groups"}}],
       "children": [{"name": "groups", "children": [{"name": "add_coins", "components": [{"type": "nui_group", "nui_elements": [{"ref": "ui/groups/add_coins/panel"}]}],
                                                   "children": [{"name": "panel"}]}]}]}
    ])"));
    item_type gold;
    gold.name = "gold";
    game_state state;
    state.player_stats.push_back({&gold, 41.5f});
    auto* ui = t.find("ui")->getComponent<nui>();
    // Called by hand, because the test's hub runs no start steps that would do it.
    ui->manualStart();
    hub.GSTATE = &state;
    hub.NUI = ui;

    EXPECT_EQ(hub.coins_get(), 42) << "41.5 rounds to the even neighbour";
    EXPECT_TRUE(hub.coins_availability(42));
    EXPECT_FALSE(t.find("ui/groups/add_coins/panel")->activeSelf());
    // The query has a side effect: asking for more than the 42 coins held also opens the add_coins
    // overlay, which the affordable query before it left hidden.
    EXPECT_FALSE(hub.coins_availability(43));
    EXPECT_TRUE(t.find("ui/groups/add_coins/panel")->activeSelf()) << "too few coins offers the coins overlay";
    EXPECT_EQ(ui->cur_group, "") << "an overlay leaves the current group alone";
}

}  // namespace
