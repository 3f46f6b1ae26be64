// The autopilot's lane changes with crowding and bikes pushed apart when they touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/time/Time.h"

#include "engine/core/World.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/bike_list_view.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

float lerp_to(float a, float b, float t) { return a + (b - a) * std::min(t, 1.0f); }

bike* add_bike(ride_world& r, const char* rider, const char* model, eng::Vec3 at, bool enemy) {
    eng::GameObject* copy = r.world.instantiate(r.content.findTemplate(rider));
    copy->transform()->setPosition(at);
    biker* b = copy->getComponent<biker>();
    b->BIKE_prefab = r.content.findTemplate(model);
    b->OBJ->ene = enemy;
    r.step();
    return b->BIKE.get();
}

}  // namespace

TEST(Autopilot, ANeighbourOnTheLeftSendsTheLaneRightAndIsMadeToReplan) {
    ride_world r;
    bike* me = add_bike(r, "biker_nomad", "bike_dune", {30, 0, 0}, true);
    const eng::Vec3 mine = me->transform()->position();
    bike* left = add_bike(r, "biker_ghost", "bike_raven", {30, 0, 0}, true);
    left->transform()->setPosition(mine + eng::Vec3{1, 0, 1});
    left->autopilot_reqest_z_offset = 0;
    me->start_autopilot(true, true);
    me->autopilot_reqest_z_offset = 1e-4f;  // re-plan on this frame
    me->control_autopilot();
    EXPECT_GE(me->autopilot_z_offset, -1.1f - 0.5f);
    EXPECT_LE(me->autopilot_z_offset, -1.1f + 0.5f);
    EXPECT_FLOAT_EQ(left->autopilot_reqest_z_offset, 0.001f) << "a neighbour within 2 in z re-plans next frame";
    EXPECT_GE(me->autopilot_reqest_z_offset, 0.5f);
    EXPECT_LE(me->autopilot_reqest_z_offset, 2.0f);
}

// A crowd: every bike within 2 along the road counts, each one steers the lane in the list's
// order (a left neighbour after another left one changes nothing), only those within 2 in z are
// made to re-plan, and a bike further along the road is neither counted nor poked.
TEST(Autopilot, ACrowdIsWeighedInTheListsOrderAndOnlyCloseNeighboursArePoked) {
    ride_world r;
    bike* me = add_bike(r, "biker_nomad", "bike_dune", {30, 0, 0}, true);
    bike* left = add_bike(r, "biker_ghost", "bike_raven", {30, 0, 0}, true);
    bike* wide_left = add_bike(r, "biker_ghost", "bike_raven", {30, 0, 0}, true);
    bike* right = add_bike(r, "biker_nomad", "bike_dune", {30, 0, 0}, true);
    bike* ahead = add_bike(r, "biker_ghost", "bike_raven", {30, 0, 0}, true);
    const eng::Vec3 mine = me->transform()->position();
    left->transform()->setPosition(mine + eng::Vec3{1, 0, 1});
    wide_left->transform()->setPosition(mine + eng::Vec3{-1.5f, 0, 2.5f});
    right->transform()->setPosition(mine + eng::Vec3{0.5f, 0, -1});
    ahead->transform()->setPosition(mine + eng::Vec3{2.5f, 0, 0.5f});
    for (bike* b : {left, wide_left, right, ahead}) b->autopilot_reqest_z_offset = 0;
    me->start_autopilot(true, true);
    me->autopilot_reqest_z_offset = 1e-4f;
    me->control_autopilot();
    // Three alongside weigh 3.3 each: the left one sends the lane to -3.3, the wide left one finds
    // it already there and the right one brings it back to 0, before the random half.
    EXPECT_LE(std::fabs(me->autopilot_z_offset), 0.5f);
    EXPECT_FLOAT_EQ(left->autopilot_reqest_z_offset, 0.001f);
    EXPECT_FLOAT_EQ(right->autopilot_reqest_z_offset, 0.001f);
    EXPECT_EQ(wide_left->autopilot_reqest_z_offset, 0) << "alongside but 2.5 away in z: counted, not poked";
    EXPECT_EQ(ahead->autopilot_reqest_z_offset, 0) << "2.5 further along the road: neither";
}

TEST(Autopilot, TouchingEnemiesArePushedApartAndAnEnemyTouchingTheHeroKicksBoth) {
    ride_world r;
    const eng::Vec3 at = r.bike_pos() + eng::Vec3{20, 0, 0};
    bike* a = add_bike(r, "biker_nomad", "bike_dune", at, true);
    bike* b = add_bike(r, "biker_ghost", "bike_raven", at, true);
    a->transform()->setPosition(at);
    b->transform()->setPosition(at + eng::Vec3{0, 0, 0.2f});
    a->OBJ->veloc = b->OBJ->veloc = {};
    a->control_bike_vs_bike_col();
    EXPECT_NEAR((a->transform()->position() - b->transform()->position()).length(), 0.62f, 1e-4f);
    EXPECT_EQ(a->OBJ->veloc.z, 0) << "two enemies: no kick";
    EXPECT_TRUE(b->check_col);
    // Under nitro (flame at 0.4 or more) bikes pass through each other.
    b->check_col = false;
    b->transform()->setPosition(a->transform()->position());
    b->NITRO->show_phase = 0.4f;
    a->control_bike_vs_bike_col();
    EXPECT_EQ((a->transform()->position() - b->transform()->position()).length(), 0);
    // An enemy against the hero: both kicked sideways by 5.
    r.B->transform()->setPosition(a->transform()->position() + eng::Vec3{0, 0, 0.3f});
    r.B->OBJ->veloc.z = 0;
    a->OBJ->veloc = {};
    a->control_bike_vs_bike_col();
    EXPECT_NEAR(a->OBJ->veloc.z, -5, 1e-4f);
    EXPECT_NEAR(r.B->OBJ->veloc.z, 5, 1e-4f);
}

TEST(Autopilot, ANeighbourOnTheRightSendsTheLaneLeftAndARiderlessOneIsNotPoked) {
    ride_world r;
    bike* me = add_bike(r, "biker_nomad", "bike_dune", {30, 0, 0}, true);
    const eng::Vec3 mine = me->transform()->position();
    // A bike standing without a rider, level with this one and close in z.
    eng::GameObject* lone = r.world.instantiate(r.content.findTemplate("bike_raven"));
    bike* empty = lone->getComponent<bike>();
    ASSERT_EQ(empty->BIKER.get(), nullptr);
    empty->transform()->setPosition(mine + eng::Vec3{0.5f, 0, -1});
    empty->autopilot_reqest_z_offset = 0;
    me->start_autopilot(true, true);
    me->autopilot_reqest_z_offset = 1e-4f;
    me->control_autopilot();
    EXPECT_GE(me->autopilot_z_offset, 1.1f - 0.5f);
    EXPECT_LE(me->autopilot_z_offset, 1.1f + 0.5f);
    EXPECT_EQ(empty->autopilot_reqest_z_offset, 0) << "no rider: nobody to re-plan";
}

TEST(Autopilot, LaneFollowingFarAndNearAndNoLaneChangesWithoutTheClock) {
    ride_world r;
    bike* me = add_bike(r, "biker_nomad", "bike_dune", {30, 0, 0}, true);
    me->start_autopilot(true, false);
    EXPECT_EQ(me->autopilot_reqest_z_offset, 0);
    const float dt = eng::Time::deltaTime();
    struct Case {
        float gap, vz;  // gap: lane minus the bike's z relative to the centre line
    } cases[] = {
        {1.0f, lerp_to(0, 5, 5 * dt)},             // far to the right of its lane: full speed left
        {-1.0f, lerp_to(0, -5, 5 * dt)},
        {0.2f, lerp_to(0, 0.5f, 10 * dt)},         // near: k = -0.5 a at rate 10
    };
    for (const Case& c : cases) {
        const eng::Vec3 at = me->transform()->position();
        me->autopilot_z_offset = c.gap - (r.g->line_pos(at.x + 1).z - at.z);
        me->OBJ->veloc.z = 0;
        me->btn_left = me->btn_right = 0;
        me->control_autopilot();
        EXPECT_NEAR(me->OBJ->veloc.z, c.vz, 1e-4f) << c.gap;
        EXPECT_NEAR(c.gap > 0 ? me->btn_left : me->btn_right, std::min(1.0f, std::fabs(c.gap) * (std::fabs(c.gap) > 0.5f ? 2 : 0.5f)), 1e-4f);
        EXPECT_EQ(me->autopilot_reqest_z_offset, 0) << "the lane-change clock does not run";
    }
}

TEST(Autopilot, AComputerRiderBlockedOnBothSidesPressesBothButtonsAndTheHeroNeverCasts) {
    ride_world r;
    bike* me = add_bike(r, "biker_nomad", "bike_dune", {30, 0, 0}, true);
    const eng::Vec3 at = me->transform()->position();
    // A wall across the road a few metres ahead of the rider.
    eng::GameObject* wall = r.world.createObject("wall");
    wall->setLayer(0);
    wall->transform()->setPosition(at + eng::Vec3{3, 1, 0});
    wall->addComponent<eng::BoxCollider>()->size = {0.5f, 4, 8};
    r.step();
    const eng::Vec3 now = me->transform()->position();
    me->transform()->setPosition({at.x, now.y, at.z});
    me->start_autopilot(false, false);
    me->OBJ->veloc.z = 2;
    me->btn_left = me->btn_right = 0;
    me->control_autopilot();
    EXPECT_EQ(me->btn_left, 1);
    EXPECT_EQ(me->btn_right, 1);
    const float dt = eng::Time::deltaTime();
    EXPECT_NEAR(me->OBJ->veloc.z, lerp_to(2, 0, 7.5f * dt), 1e-4f) << "k = 0: the side speed eases to 0";
    // The hero, on autopilot in front of the same wall, only follows his lane.
    r.B->transform()->setPosition(me->transform()->position());
    r.B->start_autopilot(false, false);
    r.B->btn_left = r.B->btn_right = 0;
    r.B->control_autopilot();
    EXPECT_FALSE(r.B->btn_left > 0 && r.B->btn_right > 0);
}

// The bikes the loops look at are resolved once a frame; one leaving and another entering within
// the frame (the list's length unchanged) is seen by the next look, and a destroyed bike is gone.
TEST(Autopilot, TheBikesLookedAtFollowTheListWithinAFrame) {
    ride_world r;
    bike* a = add_bike(r, "biker_nomad", "bike_dune", {30, 0, 0}, true);
    bike* b = add_bike(r, "biker_ghost", "bike_raven", {34, 0, 0}, true);
    bike* c = add_bike(r, "biker_ghost", "bike_raven", {38, 0, 0}, true);
    c->gameObject()->setActive(false);
    r.step();
    auto looked_at = [&] {
        std::vector<bike*> out;
        for (const bike_in_list& e : bike_list_view::of(r.PL)) {
            EXPECT_EQ(e.T, e.B->transform());
            out.push_back(e.B);
        }
        return out;
    };
    std::vector<bike*> list;
    for (const auto& ref : r.PL->bikes_list) list.push_back(ref.get());
    EXPECT_EQ(looked_at(), list);
    ASSERT_NE(std::find(list.begin(), list.end(), b), list.end());

    b->gameObject()->setActive(false);
    c->gameObject()->setActive(true);
    ASSERT_EQ(r.PL->bikes_list.size(), list.size());
    const std::vector<bike*> now = looked_at();
    EXPECT_EQ(std::find(now.begin(), now.end(), b), now.end());
    EXPECT_NE(std::find(now.begin(), now.end(), c), now.end());

    r.world.destroy(a->gameObject());
    const std::vector<bike*> after = looked_at();
    EXPECT_EQ(std::find(after.begin(), after.end(), a), after.end());
    EXPECT_EQ(after.size(), r.PL->bikes_list.size());
}
