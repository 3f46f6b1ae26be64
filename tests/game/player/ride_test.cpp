// The ride in the shipped game scene: the hero stands until the first press, rides at the speed
// his bike's values give, steers with the two halves, lifts the front wheel with both, is held
// on the road, and the camera follows him.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/properties.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/player_achives_controller.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "game/world/road_obsts_marker.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

TEST(Ride, TheHeroStandsOnTheCentreLineUntilTheFirstPress) {
    ride_world r;
    ASSERT_NE(r.B, nullptr);
    EXPECT_EQ(r.hero->gameObject()->name, "biker_hero") << "the hero copy bears the template's name";
    EXPECT_TRUE(r.B->bike_RB->isKinematic());
    EXPECT_FALSE(r.B->start_ride);
    EXPECT_EQ(r.PL->camera_mode, "game");
    r.step(30);
    EXPECT_NEAR(r.bike_pos().x, 0, 0.01f) << "a standing bike does not roll";
    EXPECT_NEAR(r.bike_pos().z, r.centre_at_bike().z, 0.01f);
    EXPECT_EQ(r.hero->transform()->parent(), r.B->biker_root.get()) << "the rider sits on his seat";
    r.press(1);
    EXPECT_TRUE(r.B->start_ride);
}

TEST(Ride, TheHeroRidesAtTheNormalSpeedOutsideRaces) {
    ride_world r;
    EXPECT_FLOAT_EQ(r.B->prop_speed, r.PL->normal_bike_speed + 0.1f) << "outside races the speed level does not count";
    EXPECT_FLOAT_EQ(r.B->prop_handling, 0.75f) << "handling level 1";
    EXPECT_FLOAT_EQ(r.B->prop_nitro_lvl, 1.0f);
    // The distance is measured along x: no world-origin reset in between.
    G::get(&G::BLD)->set_xpos_delay(1e6f);
    r.press(1);
    r.step(5 * 60);
    const float x5 = r.bike_pos().x;
    // The road bends, so the forward speed is summed over the stretch rather than read at its end.
    float travelled = 0;
    for (int i = 0; i < 5 * 60; ++i) {
        r.step(1);
        travelled += r.B->OBJ->veloc.x / 60.0f;
    }
    const float vx = r.B->OBJ->veloc.x;
    // The soft clamp holds the forward speed a little above the target (it gains 10 per second).
    EXPECT_GT(vx, r.B->prop_speed);
    EXPECT_LT(vx, r.B->prop_speed + 1.5f);
    EXPECT_NEAR(r.bike_pos().x - x5, travelled, 0.5f) << "the bike moves as its velocity says";
    EXPECT_NEAR(travelled / 5, vx, 1.0f) << "steady speed once it is reached";
    EXPECT_LE(std::fabs(r.bike_pos().z - r.centre_at_bike().z), 4.65f + 1e-3f);
    EXPECT_GE(r.bike_pos().y, r.centre_at_bike().y - 1e-3f) << "never below the centre line";
    // The camera rig follows the bike.
    EXPECT_NEAR(r.g->camT->position().x, r.bike_pos().x, 1.0f);
    EXPECT_NEAR(r.g->cam->field_of_view, r.PL->standart_game_fov, 1e-3f) << "no speed effect without nitro or a cap";
}

TEST(Ride, TheHalvesSteerAndBothLiftTheFrontWheel) {
    ride_world r;
    r.press(1);
    r.step(60);
    const float z0 = r.bike_pos().z - r.centre_at_bike().z;
    r.press(-1, 30);  // left is +z
    const float z1 = r.bike_pos().z - r.centre_at_bike().z;
    EXPECT_GT(z1, z0 + 0.3f);
    EXPECT_GT(r.B->side_ang2, 0) << "the bike leans into the turn";
    r.step(60);
    r.press(1, 60);
    const float z2 = r.bike_pos().z - r.centre_at_bike().z;
    EXPECT_LT(z2, z1 - 0.3f);
    EXPECT_LT(r.B->side_ang2, 0);
    r.press_both(30);
    EXPECT_GT(r.B->back_wheel_hold, 0.45f);
    EXPECT_TRUE(r.B->back_wheel);
    EXPECT_TRUE(r.B->ANIM->isPlaying("back_wheel"));
    r.press(1);
    EXPECT_EQ(r.B->back_wheel_hold, 0) << "releasing one button ends the hold at the next step";
}

TEST(Ride, TheRoadEdgeBouncesTheBikeBackUnlessItAlreadyLeansToTheRoad) {
    ride_world r;
    r.press(1);
    r.step(30);
    const eng::Vec3 L = r.centre_at_bike();
    // Far beyond the edge on the left, leaning away from the road: put back at 4.65 and bounced.
    r.B->transform()->setPosition({r.bike_pos().x, L.y, L.z + 6});
    r.B->side_ang2 = 0;
    r.B->OBJ->veloc.z = 0;
    const float life = r.hero->OBJ->life_prop_ID->count;
    r.step();
    EXPECT_NEAR(r.bike_pos().z - r.centre_at_bike().z, 4.65f, 0.05f);
    EXPECT_LT(r.B->OBJ->veloc.z, -4) << "side speed 5 towards the road";
    EXPECT_FLOAT_EQ(r.hero->OBJ->life_prop_ID->count, life - 0.5f) << "the fence takes half a life";
    // Already turned 40 or more towards the road: held at the edge without a bounce.
    r.step(90);
    const eng::Vec3 L2 = r.centre_at_bike();
    r.B->transform()->setPosition({r.bike_pos().x, L2.y, L2.z - 6});
    r.B->side_ang2 = 45;
    r.B->OBJ->veloc.z = 0;
    r.step();
    EXPECT_NEAR(r.bike_pos().z - r.centre_at_bike().z, -4.65f, 0.05f);
    EXPECT_GT(r.B->side_ang2, 39) << "no bounce: the lean towards the road is kept";
}

// A bike a little off the road is in the air, and its ceiling ray, which starts under the bike,
// crosses the road it has just left from underneath: that is no ceiling. A roof's underside
// knocks the rider off, even one riding through what he hits, also one the bike has just
// risen past.
TEST(Ride, TheRoadUnderABikeInTheAirIsNoCeiling) {
    struct Case {
        const char* what;
        float lift;        // how far above the road the bike is put
        bool roof;         // a slab of ground over the bike, its underside `roof_at` above it
        float roof_at;
        bool ignor_crash;
        bool knocked_off;
    };
    const Case cases[] = {
        {"0.1 above the road", 0.1f, false, 0, false, false},
        {"0.2 above the road, riding through hits", 0.2f, false, 0, true, false},
        {"0.1 above the road, under a roof", 0.1f, true, 0.6f, true, true},
        {"0.5 above the road, under a roof", 0.5f, true, 0.6f, false, true},
        {"0.5 above the road, just past a roof's underside", 0.5f, true, -0.1f, true, true},
    };
    for (const Case& c : cases) {
        ride_world r;
        r.press(1);
        r.step(30);
        ASSERT_TRUE(r.B->bike_RB->isKinematic()) << c.what;
        r.B->ignor_crash = c.ignor_crash;
        const eng::Vec3 p = r.bike_pos() + eng::Vec3{0, c.lift, 0};
        r.B->transform()->setPosition(p);
        if (c.roof) {
            // Deep enough that the ground ray, starting 1.25 over the bike, starts inside it.
            eng::GameObject* roof = r.world.createObject("roof");
            roof->setLayer(8);
            roof->transform()->setPosition(p + eng::Vec3{0, c.roof_at + 1.5f, 0});
            roof->addComponent<eng::BoxCollider>()->size = {40, 3, 20};
        }
        const float life = r.hero->OBJ->life_prop_ID->count;
        r.step();
        EXPECT_EQ(!r.B->bike_RB->isKinematic(), c.knocked_off) << c.what;
        if (!c.roof) { EXPECT_FLOAT_EQ(r.hero->OBJ->life_prop_ID->count, life) << c.what << ": no ceiling damage"; }
    }
}

// A one-sided roof (a single quad on the ground layer) 0.9 over a bike in flight, within reach of
// the ground ray that starts 1.25 over the bike. Facing down, the ray meets its top from behind
// and goes on: the ceiling ray meets its underside and knocks the rider off. Facing up, it is a
// floor above the bike, and the ground ray sets the bike on it.
TEST(Ride, AOneSidedRoofWithinReachOfTheGroundRayIsACeiling) {
    struct Case {
        const char* what;
        bool faces_down;
        bool knocked_off;
    };
    const Case cases[] = {
        {"a roof facing down", true, true},
        {"a floor facing up", false, false},
    };
    for (const Case& c : cases) {
        ride_world r;
        r.press(1);
        r.step(30);
        ASSERT_TRUE(r.B->bike_RB->isKinematic()) << c.what;
        const eng::Vec3 p = r.bike_pos() + eng::Vec3{0, 0.5f, 0};
        r.B->transform()->setPosition(p);
        auto quad = std::make_shared<eng::Mesh>();
        quad->positions = {{-20, 0, -10}, {20, 0, -10}, {-20, 0, 10}, {20, 0, 10}};
        if (c.faces_down) quad->triangles = {0, 1, 2, 1, 3, 2};
        else quad->triangles = {0, 2, 1, 1, 2, 3};
        quad->recalculateBounds();
        quad->markChanged();
        eng::GameObject* roof = r.world.createObject("roof");
        roof->setLayer(8);
        roof->transform()->setPosition(p + eng::Vec3{0, 0.9f, 0});
        roof->addComponent<eng::MeshCollider>()->setMesh(quad);
        const float life = r.hero->OBJ->life_prop_ID->count;
        r.step();
        EXPECT_EQ(!r.B->bike_RB->isKinematic(), c.knocked_off) << c.what;
        if (c.knocked_off) {
            EXPECT_FLOAT_EQ(r.hero->OBJ->life_prop_ID->count, life - 1) << c.what << ": the ceiling's damage";
        } else {
            EXPECT_NEAR(r.bike_pos().y, p.y + 0.9f, 0.05f) << c.what << ": the bike stands on it";
        }
    }
}

TEST(Ride, TheSameStartAndPressesGiveTheSameRide) {
    auto run = [] {
        ride_world r;
        r.press(1);
        r.press(-1, 40);
        r.press_both(40);
        r.step(200);
        return r.bike_pos();
    };
    const eng::Vec3 a = run();
    const eng::Vec3 b = run();
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

TEST(Ride, AResetAfterTheHeroIsDestroyedTouchesNothingDestroyed) {
    ride_world r;
    r.PL->destroy_hero();
    r.step();
    EXPECT_FALSE(r.PL->bikerS) << "the destroyed hero reads as absent";
    r.PL->reset_game("test");  // no hero: those steps do nothing
    r.PL->player_btn(1);
    r.step(3);
    EXPECT_EQ(r.PL->get_gun_lvl(), 1);
    r.PL->load_hero();
    ASSERT_TRUE(r.PL->bikerS);
    EXPECT_TRUE(r.PL->bikerS->BIKE);
}

TEST(RideReset, EndsADeathTimerAtTimeScaleOneButLeavesAHitStopsTimeScale) {
    for (bool knocked_off : {true, false}) {
        ride_world r;
        r.press(1);
        r.step(30);
        const char* what = knocked_off ? "death timer" : "hit-stop";
        if (knocked_off) {
            r.hero->KILL(false);
            r.step(5);
            ASSERT_GT(r.PL->gg_dead_timer, 0) << what;
            eng::Time::setTimeScale(0.3f);
        } else {
            r.PL->set_hit_culldown(0.4f, 0, 1);
            r.step();
            ASSERT_EQ(eng::Time::timeScale(), 0) << "frozen by the hit-stop";
        }
        r.g->ARCADE->arcade_speed = 1.4f;
        r.PL->PAC->jump_lander = 3;
        r.PL->reverse_ride_mode = true;

        r.PL->reset_game("test");
        EXPECT_FLOAT_EQ(r.PL->nitro_hit_culldown, 0) << what;
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), knocked_off ? 1.0f : 0.0f)
            << what << ": the time scale stays as the hit-stop left it until a caller sets it";
        EXPECT_FLOAT_EQ(r.g->ARCADE->arcade_speed, 1) << "the arcade run is cleared";
        EXPECT_EQ(r.PL->PAC->jump_lander, 0) << "the stunt counters are cleared";
        EXPECT_FALSE(r.PL->reverse_ride_mode);
        EXPECT_EQ(r.PL->camera_mode, "game");
        EXPECT_TRUE(r.B->bike_RB->isKinematic()) << "the bike restarted";

        eng::Time::setTimeScale(1);
        r.step(60);
        EXPECT_FLOAT_EQ(r.PL->gg_dead_timer, 0) << what << ": the reset's own knock-off is cancelled by the kinematic bike";
        EXPECT_NE(r.g->NUI->cur_group, "back_to_bike") << what << ": no offer";
        EXPECT_NE(r.g->NUI->cur_group, "back_to_bike_ads") << what;
    }
}

TEST(Registries, ARoadObstacleMarkerIsListedWhileEnabledInOrderOfEntry) {
    ride_world r;
    const size_t before = r.PL->road_obsts.size();
    eng::GameObject* a = r.world.createObject("obstacle_a");
    eng::GameObject* b = r.world.createObject("obstacle_b");
    a->addComponent<road_obsts_marker>();
    b->addComponent<road_obsts_marker>();
    ASSERT_EQ(r.PL->road_obsts.size(), before + 2);
    EXPECT_EQ(r.PL->road_obsts[before].get(), a->transform());
    EXPECT_EQ(r.PL->road_obsts[before + 1].get(), b->transform());
    a->setActive(false);
    EXPECT_EQ(r.PL->road_obsts.size(), before + 1) << "a disabled marker leaves";
    a->setActive(true);
    EXPECT_EQ(r.PL->road_obsts.back().get(), a->transform()) << "and enters again at the end";
    r.world.destroy(b);
    r.step();
    EXPECT_EQ(r.PL->road_obsts.size(), before + 1) << "a destroyed marker leaves";
}
