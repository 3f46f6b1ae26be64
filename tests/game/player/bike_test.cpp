// The bike's values, spin-out, nitro and wheelie, and the ride start, on the hero's bike and on a
// second rider's bike in the shipped game scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_race.h"
#include "game/world/obj.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

using race_event = s_event_race;

// A second rider on his own bike, loaded like the hero (not the hero).
biker* add_rider(ride_world& r, const char* rider, const char* bike_tpl, bool enemy) {
    // The bike template and the enemy flag are set before the step, because the rider gets his
    // bike during it. Callers use the returned rider's BIKE straight away, so the step must not be
    // dropped.
    eng::GameObject* copy = r.world.instantiate(r.content.findTemplate(rider));
    biker* b = copy->getComponent<biker>();
    b->BIKE_prefab = r.content.findTemplate(bike_tpl);
    if (enemy) b->OBJ->ene = true;
    r.step();
    return b;
}

}  // namespace

TEST(BikeValues, RacesSpreadRivalsAwayFromTheHeroAndCountHisSpeedLevel) {
    ride_world r;
    biker* fast = add_rider(r, "biker_nomad", "bike_dune", true);
    biker* slow = add_rider(r, "biker_ghost", "bike_raven", true);
    ASSERT_TRUE(fast->BIKE && slow->BIKE);
    EXPECT_FLOAT_EQ(fast->BIKE->prop_speed, 17 + 2 * 0.1f) << "other bikes count their speed level";

    race_event race;
    r.g->EVENT->current = &race;
    r.g->GSTATE->get_player_perks("speed").perk_greater = 2;
    r.B->update_prop_speed();
    const float hero = r.B->prop_speed;
    // The hero's own level 1 and the bonus of 2 add up to three steps of 0.1, which gives 17.3.
    EXPECT_FLOAT_EQ(hero, 17 + (1 + 2) * 0.1f) << "in a race: level plus the perk bonus";
    // The rivals start 2 above and 2 below the hero, at 19.3 and 15.3. His recomputation moves
    // them to 19.9 and 15.0, so the spread is not symmetric: 0.6 more ahead but only 0.3 more
    // behind. His own value stays at 17.3, which is why the saved one can still be compared
    // against.
    fast->BIKE->prop_speed = hero + 2;
    slow->BIKE->prop_speed = hero - 2;
    r.B->prop_speed_limit = 5;
    r.B->update_prop_speed();
    EXPECT_NEAR(fast->BIKE->prop_speed - hero, 2.6f, 1e-4f);
    EXPECT_NEAR(slow->BIKE->prop_speed - hero, -2.3f, 1e-4f);
    EXPECT_EQ(r.B->prop_speed_limit, 0) << "a recomputation lifts any cap";

    r.g->GSTATE->get_player_perks("handling").perk_greater = 1;
    r.g->GSTATE->get_player_perks("nitro_lvl").perk_greater = 2;
    r.B->update_props();
    // The race is still current, so the bonuses count. Both factors come to 3, with a bonus of 1
    // for handling and 2 for nitro. Handling rises with it to 0.90, while the nitro value falls to
    // 0.79.
    EXPECT_FLOAT_EQ(r.B->prop_handling, 0.75f + 0.05f * 3);
    EXPECT_FLOAT_EQ(r.B->prop_nitro_lvl, 1 - 0.07f * 3);
    // The race lives on this test's stack and is destroyed before the ride, so the controller must
    // let go of it first.
    r.g->EVENT->current = nullptr;
}

TEST(BikeSpinOut, RequestsKeepTheLongerTimerAndAStabilityPerkEndsThem) {
    ride_world r;
    bike& B = *r.B;
    // Zero is the edge case for the direction of the spin, which follows the sign of this angle.
    B.side_ang = 0;
    B.set_uncontol_bike(1.0f);
    EXPECT_FLOAT_EQ(B.uncontrol_timer, 1.0f);
    EXPECT_FLOAT_EQ(B.uncontrol_force, 360) << "sign(0) is +1";
    // A marker that no request would write by itself. If the longer request below started a new
    // spin instead of extending this one, the force would be back at 360.
    B.uncontrol_force = 123;
    B.set_uncontol_bike(0.5f);
    EXPECT_FLOAT_EQ(B.uncontrol_timer, 1.0f) << "a shorter request changes nothing";
    B.set_uncontol_bike(2.0f);
    EXPECT_FLOAT_EQ(B.uncontrol_timer, 2.0f);
    EXPECT_FLOAT_EQ(B.uncontrol_force, 123) << "a running spin keeps its force";

    // With no spin running, any request would be accepted, so the timer staying at 0 can only come
    // from the nitro phase set on the next line.
    B.uncontrol_timer = 0;
    B.NITRO->show_phase = 0.5f;
    B.set_uncontol_bike(1.0f);
    EXPECT_EQ(B.uncontrol_timer, 0) << "a bike under nitro does not spin";
    B.NITRO->show_phase = 0;

    // With the stability perk at its authored 0 the spin runs; above 0 it ends at once, for any bike.
    B.set_uncontol_bike(1.0f);
    // One frame is a sixtieth of a second, so a spin of 1 s has about 0.98 left after it.
    r.step();
    EXPECT_GT(B.uncontrol_timer, 0.9f);
    biker* other = add_rider(r, "biker_nomad", "bike_dune", true);
    other->BIKE->set_uncontol_bike(1.0f);
    // The perk belongs to the player, yet the single step after it has to end the spin of both
    // bikes.
    r.g->GSTATE->get_player_perks("stability").standart = 1;
    r.step();
    EXPECT_EQ(B.uncontrol_timer, 0);
    EXPECT_EQ(B.uncontrol_angle, 0);
    EXPECT_EQ(other->BIKE->uncontrol_timer, 0) << "the perk ends enemies' spins too";
}

TEST(BikeNitro, TheHeroBurnsItWithoutButtonsAndAnEnemyRidesItForFree) {
    ride_world r;
    r.press(1);
    properties::SET_COUNT(r.B->prop_nitro_ID, 1);
    r.step();
    EXPECT_FLOAT_EQ(r.B->speed_mul, 1.5f) << "the hero burns nitro whenever he has some";
    EXPECT_LT(r.B->prop_nitro_ID->count, 1.0f);
    // Burning costs half a unit per second. One frame takes 0.5 / 60, about 0.0083, and leaves
    // about 0.9917.
    EXPECT_NEAR(r.B->prop_nitro_ID->count, 1 - 0.5f / 60, 1e-4f);

    biker* ene = add_rider(r, "biker_nomad", "bike_dune", true);
    bike& E = *ene->BIKE;
    // Nobody presses for an enemy, so his ride is started by hand.
    E.start_ride = true;
    properties::SET_COUNT(E.prop_nitro_ID, 1);
    // Both buttons from a standstill: the hold jumps to 0.2 at once, the nitro comes next frame.
    E.btn_left = E.btn_right = 1;
    r.step();
    EXPECT_NEAR(E.back_wheel_hold, 0.2f, 1e-5f);
    // The buttons are set again before the second step, so that it sees both held whatever the
    // first one did with them.
    E.btn_left = E.btn_right = 1;
    r.step();
    EXPECT_FLOAT_EQ(E.speed_mul, 1.5f);
    EXPECT_FLOAT_EQ(E.prop_nitro_ID->count, 1.0f) << "an enemy's nitro spends nothing";
}

TEST(BikeNitro, TheHeroUnderNitroSteersAtAnEnemyCombatantJustAhead) {
    struct Case {
        float ahead, side;
        bool steers;
    };
    // Ahead by more than 0 and less than 5, and within 3 across the road.
    for (Case k : {Case{2, 0.5f, true}, Case{2, -0.5f, true}, Case{6, 0.5f, false}, Case{2, 3.5f, false}}) {
        ride_world r;
        r.press(1);
        r.step(30);
        biker* ene = add_rider(r, "biker_nomad", "bike_dune", true);
        npc* n = ene->gameObject()->addComponent<npc>();
        ASSERT_EQ(r.PL->npcs.size(), 1u) << "an enabled combatant is in the player's registry";
        ASSERT_EQ(r.PL->npcs[0].get(), n);
        properties::SET_COUNT(r.B->prop_nitro_ID, 5);
        // The offset from the bike to its rider. Taking it away from the target puts the rider,
        // not his bike, at the case's distance from the hero's bike.
        const eng::Vec3 seat = ene->transform()->position() - ene->BIKE->transform()->position();
        ene->BIKE->transform()->setPosition(r.bike_pos() + eng::Vec3{k.ahead, 0, k.side} - seat);
        // The sideways speed starts at zero, so what is read after one frame is the pull alone.
        // Multiplying it by the side makes one check serve both directions: at side 0.5 the speed
        // must exceed 1, at side -0.5 it must be below -1.
        r.B->OBJ->veloc.z = 0;
        r.step();
        const float vz = r.B->OBJ->veloc.z;
        const std::string what = "ahead " + std::to_string(k.ahead) + ", side " + std::to_string(k.side);
        if (k.steers) {
            EXPECT_GT(vz * k.side, 0.5f) << what << ": pulled toward the enemy's side";
        } else {
            EXPECT_FLOAT_EQ(vz, 0) << what << ": out of reach, no pull";
        }
        // The registry is checked right after the call without a step, so leaving it is part of
        // being disabled.
        ene->gameObject()->setActive(false);
        EXPECT_TRUE(r.PL->npcs.empty()) << "a disabled combatant leaves the registry";
    }
}

TEST(BikeStart, TheFirstPressStartsOnlyAStandingKinematicBike) {
    ride_world r;
    // The crash leaves the body to the physics, and that non-kinematic state is what makes the
    // press below have no effect.
    r.B->KILL();
    EXPECT_FALSE(r.B->bike_RB->isKinematic());
    EXPECT_EQ(r.B->gameObject()->layer(), 11) << "a fresh crash";
    r.press(1);
    EXPECT_FALSE(r.B->start_ride) << "a crashed bike is not started";
    // Twenty frames are a third of a second, just past the 0.25 s of the crash layer.
    r.step(20);
    EXPECT_EQ(r.B->gameObject()->layer(), 2) << "after 0.25 s the crash layer ends";
    r.B->restart();
    EXPECT_TRUE(r.B->bike_RB->isKinematic());
    // A press to the other side starts the bike as well; only the standing state matters.
    r.press(-0.5f);
    EXPECT_TRUE(r.B->start_ride);
}

TEST(BikeCrash, TheLivingObjectRisesSevenAndTheHeroGoesBackFromTheOffer) {
    ride_world r;
    r.press(1);
    r.step(30);
    // Read right before the crash with no step between, so the differences below hold the kick and
    // no gravity.
    const float vy = r.B->OBJ->veloc.y;
    r.B->KILL(false);
    EXPECT_NEAR(r.B->OBJ->veloc.y - vy, 7, 1e-4f) << "5 + 2 on the living object";
    EXPECT_NEAR(r.B->bike_RB->velocity().y, vy + 5, 2.0f + 1e-4f) << "the body gets 5 plus at most 2 of scatter";
    // The first crash is undone here, so that the knock-off below begins on a bike that is being
    // ridden.
    r.B->restart();
    r.press(1);
    r.hero->KILL();
    EXPECT_FALSE(r.B->bike_RB->isKinematic()) << "the knock-off crashes the bike";
    EXPECT_FLOAT_EQ(r.PL->gg_dead_timer, 0.5f);
    EXPECT_TRUE(r.hero->RBS->GO->activeSelf()) << "the ragdoll takes the rider over";
    // Forty frames are 0.67 s, more than the 0.5 s of the timer, and still the bike must not go
    // back by itself.
    r.step(40);
    EXPECT_FALSE(r.B->bike_RB->isKinematic()) << "the offer waits once the timer ran out";
    // Everything below is checked without a step or a press, so the return has to be complete when
    // this call ends.
    r.PL->btn_back_to_bike();
    EXPECT_TRUE(r.B->bike_RB->isKinematic()) << "back on the bike";
    EXPECT_TRUE(r.B->start_ride) << "he rides on without a touch";
    EXPECT_GT(r.hero->OBJ->culldown, 0.5f) << "a fresh cooldown after the return";
    EXPECT_FALSE(r.hero->OBJ->less_life_culldown);
    EXPECT_EQ(r.hero->transform()->parent(), r.B->biker_root.get());
}

TEST(BikeFaults, DegenerateDirectionsKeepPosesFinite) {
    ride_world r;
    r.press(1);
    r.step(30);
    // A ground normal that cannot be looked along keeps the current rotation.
    r.B->NORMAL = {0, 0, 0};
    r.B->old_land = true;
    // Called directly instead of through a step, so that nothing can replace the zero normal
    // before it is used.
    r.B->control_bike();
    const eng::Quat after = r.B->transform()->rotation();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z) && std::isfinite(after.w));
    // Two bikes on one point are not pushed along a direction made from nothing.
    biker* other = add_rider(r, "biker_nomad", "bike_dune", true);
    bike& E = *other->BIKE;
    // The difference between the two positions becomes the zero vector. Normalizing that by its
    // length would divide zero by zero, and the NaN would spread into the position and the speed.
    E.transform()->setPosition(r.bike_pos());
    r.B->control_bike_vs_bike_col();
    const eng::Vec3 p = r.bike_pos();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(r.B->OBJ->veloc.z));
}
