// Section ends: the crossway spliced into the centre line and taken off again, and the openings
// of a new section (separator rows with one reward, or a coin snake).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/time/Random.h"
#include "game/world/coin.h"
#include "game/world/crossway.h"
#include "tests/game/world/road_world.h"

namespace {

using road_testing::road_world;

eng::GameObject* crossway_of(road_world& w) { return w.B->CROSSWAY->gameObject(); }

// The first call of a section end (the tunnel part, maybe the crossway).
void first_call(road_world& w) {
    w.hero_at(w.B->road_pos.x - 10);
    w.B->on_road = 1;
    w.B->check_road();
}

struct opening {
    float x = 0;           // the road end the opening is laid back from
    bool crossing = false;  // a crossway was shown
    std::vector<eng::Vec3> separators;  // (x, lane, 0), in the order laid
    std::vector<eng::Vec3> coins;       // the same for the coins
    std::vector<float> line_x;          // before the call: the centre line's x at x + off, off -25..0
    // Where the centre line put x + off (its last point for the road end itself).
    float at(float off) const { return line_x[static_cast<size_t>(off + 25)]; }
};

// The second call, with the earlier separators and coins hidden, and what it laid.
opening second_call(road_world& w) {
    const int ring = w.pool->get_index("tunnel_separator");
    auto& seps = w.pool->pool[static_cast<size_t>(ring)].GOS;
    for (auto& go : seps) go->setActive(false);
    for (auto& c : w.B->coins) c->gameObject()->setActive(false);
    opening o;
    o.x = w.B->road_pos.x;
    o.crossing = crossway_of(w)->activeSelf();
    for (int off = -25; off <= 0; ++off) o.line_x.push_back(w.g->line_pos(o.x + static_cast<float>(off)).x);
    w.hero_at(w.B->road_pos.x - 10);
    w.B->check_road();
    auto across = [&](eng::Vec3 p) { return eng::Vec3{p.x, p.z - w.g->line_pos(p.x).z, 0}; };
    for (auto& go : seps)
        if (go->activeSelf()) o.separators.push_back(across(go->transform()->position()));
    for (auto& c : w.B->coins)
        if (c->gameObject()->activeSelf()) o.coins.push_back(across(c->transform()->position()));
    // Both are laid from the lowest x up: sorting by x gives the order laid.
    auto by_x = [](const eng::Vec3& a, const eng::Vec3& b) { return a.x < b.x; };
    std::sort(o.separators.begin(), o.separators.end(), by_x);
    std::sort(o.coins.begin(), o.coins.end(), by_x);
    return o;
}

bool is_lane(float z) { return std::fabs(std::fabs(z) - 1) < 1e-3f || std::fabs(std::fabs(z) - 3) < 1e-3f; }

TEST(SectionEnd, ACrosswayIsSplicedWhenHiddenAndItsPointsLeaveWhenItHides) {
    road_world w;
    w.hero_at(0);
    w.B->reset(false);
    // Find a seed whose first call splices the crossway.
    for (unsigned seed = 1; !crossway_of(w)->activeSelf(); ++seed) {
        ASSERT_LT(seed, 60u) << "a crossway comes half of the time";
        w.B->reset(false);
        w.B->tonnel_top_holderGO->setActive(false);
        eng::Random::seed(seed);
        const size_t before = w.B->spline_points.size();
        const eng::Vec3 end = w.B->road_pos;
        first_call(w);
        if (!crossway_of(w)->activeSelf()) continue;
        EXPECT_EQ(crossway_of(w)->transform()->position(), end + eng::Vec3(5, 0, 0));
        EXPECT_EQ(std::fabs(crossway_of(w)->transform()->localScale().z), 1.0f);
        // The centre line grows by the crossway's ten points and the tunnel part's ten, one apart.
        ASSERT_EQ(w.B->spline_points.size(), before + 20 - 10) << "the recycled part gave its ten back";
        for (size_t i = 1; i < w.B->spline_points.size(); ++i)
            ASSERT_NEAR(w.B->spline_points[i].x - w.B->spline_points[i - 1].x, 1.0f, 1e-3f) << i;
        EXPECT_EQ(w.B->road_pos.x, end.x + 20);
        EXPECT_TRUE(w.B->CROSSWAY->points_exist);
    }

    // A second section end while the crossway is still shown leaves it where it is.
    const eng::Vec3 at = crossway_of(w)->transform()->position();
    second_call(w);
    for (unsigned seed = 1; seed < 30; ++seed) {
        eng::Random::seed(seed);
        w.B->tonnel_top_holderGO->setActive(false);
        const size_t before = w.B->spline_points.size();
        first_call(w);
        ASSERT_EQ(crossway_of(w)->transform()->position(), at) << "seed " << seed;
        ASSERT_EQ(w.B->spline_points.size(), before) << "a part in, a part out: the line keeps its length";
        second_call(w);
    }

    // Hidden (the hero 50 past it): its ten points leave the front of the line.
    const size_t before = w.B->spline_points.size();
    const eng::Vec3 eleventh = w.B->spline_points[10];
    w.B->xpos_delay = 100;  // no world-origin reset in this frame
    w.hero_at(at.x + 49.5f);
    w.t.step(1);
    EXPECT_TRUE(crossway_of(w)->activeSelf()) << "not yet 50 past";
    w.hero_at(at.x + 50.5f);
    w.t.step(1);
    EXPECT_FALSE(crossway_of(w)->activeSelf());
    EXPECT_FALSE(w.B->CROSSWAY->points_exist);
    EXPECT_EQ(w.B->spline_points.size(), before - 10);
    EXPECT_EQ(w.B->spline_points.front(), eleventh) << "the first ten left";
}

TEST(SectionEnd, AHiddenCrosswayOnAShortLineRemovesNothing) {
    road_world w;
    crossway* X = w.B->CROSSWAY.get();
    X->gameObject()->setActive(true);
    X->points_exist = true;
    w.B->spline_points.resize(4);
    X->gameObject()->setActive(false);
    EXPECT_EQ(w.B->spline_points.size(), 4u);
    EXPECT_FALSE(X->points_exist);
}

TEST(SectionEnd, OpeningsLaySeparatorRowsWithOneRewardOrATwentyCoinSnake) {
    road_world w;
    // Enough coins for a whole snake.
    while (w.B->coins.size() < 40)
        w.B->coins.emplace_back(w.t.world().instantiate(w.t.content().findTemplate("coin"))->getComponent<coin>());
    w.hero_at(0);
    w.B->reset(false);
    int snakes = 0, rows = 0;
    for (unsigned seed = 1; seed <= 120; ++seed) {
        eng::Random::seed(seed);
        crossway_of(w)->setActive(false);
        w.B->tonnel_top_holderGO->setActive(false);
        first_call(w);
        const opening o = second_call(w);
        SCOPED_TRACE(testing::Message() << "seed " << seed << (o.crossing ? ", crossway" : ""));
        auto at = [&](float off) { return o.at(off); };
        auto on_row = [&](float sx) {
            for (float off : {-16.0f, -8.0f, 0.0f})
                if ((off != -16 || o.crossing) && std::fabs(sx - at(off)) < 1e-3f) return true;
            return false;
        };
        EXPECT_TRUE(is_lane(w.B->coins_line));
        EXPECT_EQ(w.B->coins_line, w.B->coins_linego) << "the next snake starts on one lane";
        if (o.coins.size() == 20) {
            // A snake: one coin a unit over the last twenty, separators four lanes from the target.
            ++snakes;
            for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(o.coins[i].x, at(-19.0f + static_cast<float>(i)), 1e-3f) << i;
            EXPECT_GE(o.separators.size(), 1u) << "the second roll lays one when none was taken";
            for (const eng::Vec3& s : o.separators) {
                EXPECT_TRUE(on_row(s.x)) << s.x - o.x;
                EXPECT_TRUE(is_lane(s.y)) << s.y;
                for (const eng::Vec3& c : o.coins)
                    if (std::fabs(c.x - s.x) < 1e-3f) { EXPECT_GE(std::fabs(s.y - c.y), 1.9f) << "never on the coins' lane"; }
            }
            continue;
        }
        // Rows: -8 and 0, or -16, -8 and 0 beside a crossway; the last row is laid while no reward
        // was, so the trio is always beside a laid row.
        ++rows;
        ASSERT_FALSE(o.separators.empty());
        for (size_t i = 0; i < o.separators.size(); ++i) {
            EXPECT_TRUE(is_lane(o.separators[i].y));
            EXPECT_TRUE(on_row(o.separators[i].x)) << o.separators[i].x - o.x;
            if (i) { EXPECT_NE(o.separators[i].y, o.separators[i - 1].y) << "two separators in a row on one lane"; }
        }
        // One reward: a coin trio on a separator's lane, ahead of a front row or behind the last.
        ASSERT_EQ(o.coins.size(), 3u);
        const float lane = o.coins[0].y;
        for (const eng::Vec3& c : o.coins) EXPECT_NEAR(c.y, lane, 1e-4f);
        bool beside = false;
        for (const eng::Vec3& s : o.separators) {
            if (std::fabs(s.y - lane) > 1e-4f) continue;
            for (float off : {-16.0f, -8.0f}) {
                const bool ahead = std::fabs(s.x - at(off)) < 1e-3f && std::fabs(o.coins[0].x - at(off + 3)) < 1e-3f &&
                                   std::fabs(o.coins[2].x - at(off + 5)) < 1e-3f;
                beside = beside || ahead;
            }
            const bool behind = std::fabs(s.x - at(0)) < 1e-3f && std::fabs(o.coins[0].x - at(-5)) < 1e-3f &&
                                std::fabs(o.coins[2].x - at(-3)) < 1e-3f;
            beside = beside || behind;
        }
        EXPECT_TRUE(beside);
    }
    EXPECT_GT(snakes, 10) << "a snake a quarter of the time";
    EXPECT_GT(rows, 60);
}

TEST(SectionEnd, AFreeRideLeavesEachTunnelForTheNextRoadOfAllRoads) {
    // No story event runs: each section is a tunnel part, then the next road of all_roads
    // (plain and wet take turns), never the tunnel for good.
    road_world w;
    w.hero_at(0);
    w.B->reset(false);
    ASSERT_EQ(w.events->current, nullptr);
    const char* expected[] = {"road_wet", "road_plain", "road_wet"};
    for (const char* next : expected) {
        SCOPED_TRACE(next);
        w.B->tonnel_top_holderGO->setActive(false);
        first_call(w);
        EXPECT_EQ(w.TC->cur_road, w.road_named("road_tunnel")) << "the part of the first call is a tunnel";
        w.hero_at(w.B->road_pos.x - 10);
        w.B->check_road();
        EXPECT_EQ(w.TC->cur_road, w.road_named(next));
        EXPECT_EQ(w.B->on_road, w.B->on_road_max);
    }
}

TEST(SectionEnd, ARunningEventTakesTheRoadOfItsNextPart) {
    road_world w;
    w.hero_at(0);
    w.B->reset(false);
    s_event* ev = w.start_event({s_roadtrip::_road_side::normal, s_roadtrip::_road_side::normal});
    ev->roadtrips[0]->parts[1].road_ = w.road_named("road_flip");
    w.B->tonnel_top_holderGO->setActive(false);
    first_call(w);
    w.hero_at(w.B->road_pos.x - 10);
    w.B->check_road();
    EXPECT_EQ(ev->cur_roadtrip_part, 1);
    EXPECT_EQ(w.TC->cur_road, w.road_named("road_flip")) << "the part's road, not one of all_roads";
}

}  // namespace
