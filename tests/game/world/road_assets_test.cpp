// Road groups and the decor placed with each road part.
#include <gtest/gtest.h>

#include "engine/mesh/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/time/Random.h"
#include "tests/game/world/road_world.h"

namespace {

using road_testing::road_world;

// The groups store plain pointers into this vector, so it must outlive the group and must not be
// resized after the pointers are taken.
std::vector<road> some_roads(int n) { return std::vector<road>(static_cast<size_t>(n)); }

TEST(RoadsGroup, GETroadNeverRepeatsThePreviousRoadOfTwoOrMore) {
    // A fixed seed makes the draws the same on every run, so the check that every road comes up
    // cannot fail by chance.
    eng::Random::seed(5);
    for (int n : {2, 3, 5}) {
        std::vector<road> rs = some_roads(n);
        roads_group g;
        for (auto& r : rs) g.roads.push_back(&r);
        // The first draw is held to the same rule, as if roads[0] had just been served.
        road* prev = g.roads[0];
        std::vector<int> seen(static_cast<size_t>(n), 0);
        for (int i = 0; i < 300; ++i) {
            road* r = g.GETroad();
            ASSERT_NE(r, prev) << n << " roads, draw " << i;
            ++seen[static_cast<size_t>(g.cur_road)];
            prev = r;
        }
        for (int s : seen) EXPECT_GT(s, 0) << "every road comes up";
    }
    std::vector<road> one = some_roads(1);
    roads_group single;
    single.roads = {&one[0]};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(single.GETroad(), &one[0]);
}

TEST(RoadsGroup, BadGroupDataServesNothingOrWrapsTheCursor) {
    roads_group empty;
    EXPECT_EQ(empty.GETroad(), nullptr);
    EXPECT_EQ(empty.GETracing_start_road(), nullptr);
    EXPECT_EQ(empty.GETtunnel(), nullptr);

    std::vector<road> rs = some_roads(3);
    roads_group g;
    for (auto& r : rs) g.roads.push_back(&r);
    // With three roads the valid cursors are 0 to 2; these values are far above, negative, and one
    // past the end.
    for (int stored : {7, -4, 3}) {
        g.cur_road = stored;
        road* r = g.GETroad();
        ASSERT_NE(r, nullptr);
        EXPECT_GE(g.cur_road, 0);
        EXPECT_LT(g.cur_road, 3);
    }
    // This road is in racing_start_roads but not in roads, so there is no index the cursor could
    // move to.
    road outsider;
    g.racing_start_roads = {&outsider};
    g.cur_road = 1;
    EXPECT_EQ(g.GETracing_start_road(), &outsider) << "a start road missing from the roads is served as it is";
    EXPECT_EQ(g.cur_road, 1) << "and the cursor stays";
}

TEST(RoadsGroup, ARacingStartRoadIsFollowedByAnotherRoad) {
    eng::Random::seed(9);
    std::vector<road> rs = some_roads(3);
    roads_group g;
    for (auto& r : rs) g.roads.push_back(&r);
    g.racing_start_roads = {&rs[1], &rs[2]};
    for (int i = 0; i < 50; ++i) {
        road* start = g.GETracing_start_road();
        EXPECT_TRUE(start == &rs[1] || start == &rs[2]);
        // Serving a start road moves the cursor to its index in roads. GETroad avoids the road at
        // the cursor, which is why the next line cannot get the start road again.
        EXPECT_EQ(g.roads[static_cast<size_t>(g.cur_road)], start);
        EXPECT_NE(g.GETroad(), start);
    }
    g.tunnels = {&rs[0]};
    const int cursor = g.cur_road;
    EXPECT_EQ(g.GETtunnel(), &rs[0]);
    EXPECT_EQ(g.cur_road, cursor) << "a tunnel leaves the cursor alone";
}

// The side is measured across the road from the centre line at the decor's own x, where positive z
// is left. On a mirrored road the left rule must give the same distance with the opposite sign.
TEST(Decor, SideDecorStandsBesideTheRoadAndSwapsSidesOnAMirroredRoad) {
    for (bool flipped : {false, true}) {
        road_world w;
        theme* t = w.theme_named("theme_plain");
        t->right_decor.meshs.clear();  // only the left rule places decor
        t->left_decor.offset_from = 1;
        t->left_decor.offset_to = 2;
        w.TC->flipped = flipped;
        const int before = w.B->cur_decor;
        w.build(1);
        const int ring = static_cast<int>(w.B->decorTR.size());
        // The cursor runs backwards through the ring. Adding the ring size before the remainder
        // keeps the index from going negative: with 6 objects, 0 is followed by 5.
        EXPECT_EQ(w.B->cur_decor, (before - 1 + ring) % ring) << "one object for the one rule";
        eng::Transform* d = w.B->decorTR[static_cast<size_t>(w.B->cur_decor)].get();
        const eng::Vec3 p = d->position();
        const float side = p.z - w.g->line_pos(p.x).z;
        // Offsets of 1 to 2 must give 6 to 7 from the centre line, so they count from a base of 5
        // on either side.
        EXPECT_GE(flipped ? -side : side, 6.0f - 1e-4f) << (flipped ? "mirrored: right" : "left");
        EXPECT_LE(flipped ? -side : side, 7.0f + 1e-4f);
        EXPECT_GE(p.x, w.B->build_road_from + 0.5f);
        EXPECT_LE(p.x, w.B->build_road_to - 0.5f);
        EXPECT_NEAR(d->eulerAngles().x, 270, 1e-2f) << "turned (-90, yaw, 0)";
        EXPECT_EQ(w.B->decorMF[static_cast<size_t>(w.B->cur_decor)]->sharedMesh(), t->left_decor.mesh(0));
        EXPECT_TRUE(d->gameObject()->activeSelf());
    }
}

TEST(Decor, TheRingComesRoundAfterHalfItsSizeInParts) {
    road_world w;
    std::vector<eng::Vec3> first;
    for (auto& tr : w.B->decorTR) first.push_back(tr->position());
    w.build(3);  // 6 objects, two a part
    int moved = 0;
    for (size_t i = 0; i < first.size(); ++i) moved += w.B->decorTR[i]->position() != first[i];
    EXPECT_EQ(moved, 6);
    // Six placements bring the cursor back to the slot where it started, so this position and the
    // one read after the next three parts belong to the same object.
    const eng::Vec3 again = w.B->decorTR[static_cast<size_t>(w.B->cur_decor)]->position();
    w.build(3);
    EXPECT_NE(w.B->decorTR[static_cast<size_t>(w.B->cur_decor)]->position(), again) << "reused whether shown or not";
}

TEST(Decor, WaterBasedDecorStandsOnTheWater) {
    road_world w;
    theme* t = w.theme_named("theme_plain");
    t->left_decor.water_base = true;
    t->left_decor.y_offset = -0.4f;
    t->right_decor.meshs.clear();
    w.TC->water_lvl = -3;
    // The height comes from the water level plus the rule's offset, -3 - 0.4 = -3.4, not from the
    // height of the road.
    w.build(1);
    EXPECT_NEAR(w.B->decorTR[static_cast<size_t>(w.B->cur_decor)]->position().y, -3.4f, 1e-5f);
}

TEST(Decor, OneMiddleDecorAtATimeAndNeverOnTheLatestDownhill) {
    road_world w;
    theme* t = w.theme_named("theme_plain");
    auto md = std::make_unique<mid_decor>();
    md->name = "mid_box";
    md->MESH.primitive = eng::MeshPrimitive::Box;
    md->COLL.primitive = eng::MeshPrimitive::Box;
    t->middle_decor = {w.add_asset(std::move(md))};
    eng::GameObject* mid = w.B->middec_GO.get();
    ASSERT_NE(mid, nullptr);
    // On the downhill stretch: never (a level road keeps the range as set).
    w.B->road_bld_Ysmooth = 0;
    // The stretch covers every x the road can reach, so none of the 30 parts may show the middle
    // decor.
    w.B->hilldown_start = -1e6f;
    w.B->hilldown_end = 1e6f;
    w.build(30);
    EXPECT_FALSE(mid->activeSelf());
    // Both ends at -1000 leave an empty stretch far behind the road, so the decor is allowed
    // again.
    w.B->hilldown_start = w.B->hilldown_end = -1000;
    // A part does not have to bring middle decor, so parts are built one at a time until it
    // appears, 30 at most. Stopping right there keeps the position fresh for the checks below.
    for (int i = 0; i < 30 && !mid->activeSelf(); ++i) w.build(1);
    ASSERT_TRUE(mid->activeSelf());
    EXPECT_EQ(w.B->middec_MF->sharedMesh(), t->middle_decor[0]->mesh());
    EXPECT_EQ(w.B->middec_MC->mesh(), t->middle_decor[0]->coll());
    const eng::Vec3 at = mid->transform()->position();
    const eng::Vec3 c = w.g->line_pos(at.x);
    EXPECT_NEAR(at.y, c.y, 1e-4f) << "on the centre line";
    EXPECT_NEAR(at.z, c.z, 1e-4f);
    // There is a single middle decor object, so while it is shown later parts must leave it in
    // place, or it would jump away from where it stands.
    w.build(20);
    EXPECT_EQ(mid->transform()->position(), at) << "not moved while it is shown";
}

}  // namespace
