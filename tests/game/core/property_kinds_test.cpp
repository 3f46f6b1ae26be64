// The property kinds' hooks as the ride sees them, and counts kept in the save store.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/debug.h"
#include "game/core/properties.h"
#include "game/core/property_kinds.h"
#include "game/core/save_load.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/world/obj.h"
#include "game/world/theme_controller.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// Runs the property hooks inside a whole ride and looks at what they do to the bike, the rider,
// the player's combat_wait_list and the theme_controller. SET_COUNT runs no hooks, so tests use it
// to place a count quietly, and CHANGE_COUNT then sets off the effect under test. add_enemy
// supplies a second rider to tell the hero's effects from an enemy's. The last test turns to
// OrvoPrefs and checks when a stored count is applied to a property.
biker* add_enemy(ride_world& r) {
    eng::GameObject* copy = r.world.instantiate(r.content.findTemplate("biker_nomad"));
    biker* b = copy->getComponent<biker>();
    // The bike prefab and the enemy flag are set before the step, because callers use the rider's
    // BIKE as soon as this function returns.
    b->BIKE_prefab = r.content.findTemplate("bike_dune");
    b->OBJ->ene = true;
    r.step();
    return b;
}

// Returns a count and not a yes or no, so that a bike listed twice shows up as 2.
long waiting(const player* pl, const bike* B) {
    return std::count_if(pl->combat_wait_list.begin(), pl->combat_wait_list.end(),
                         [&](const auto& ref) { return ref.get() == B->gameObject(); });
}

}  // namespace

TEST(PropertyKinds, NitroOnTheHerosBikeHoldsCombatBackOnceAndLetsGoAtTheMinimum) {
    ride_world r;
    properties& P = *r.B->PROPS;
    property* nitro = P.GET_ID("nitro");
    // The hooks live in the derived kind, so the cast proves that the content built that kind and
    // not a plain property.
    ASSERT_NE(dynamic_cast<prop_bike_nitro*>(nitro), nullptr);
    P.SET_COUNT(nitro, 0);
    P.CHANGE_COUNT(nitro, 0.3f);
    P.CHANGE_COUNT(nitro, 0.3f);
    EXPECT_EQ(waiting(r.PL, r.B), 1) << "a second add does not add the bike twice";
    // -5 is far more than the count holds, so it stops at the minimum, and reaching the minimum
    // takes the bike off the list.
    P.CHANGE_COUNT(nitro, -5);
    EXPECT_EQ(waiting(r.PL, r.B), 0);

    // An enemy's nitro, or a combat that ignores the hero's nitro, leaves the list alone.
    biker* e = add_enemy(r);
    property* enemy_nitro = e->BIKE->PROPS->GET_ID("nitro");
    e->BIKE->PROPS->SET_COUNT(enemy_nitro, 0);
    e->BIKE->PROPS->CHANGE_COUNT(enemy_nitro, 1);
    EXPECT_EQ(waiting(r.PL, e->BIKE.get()), 0);
    auto combat = std::make_unique<task_combat>();
    // The flag is set before the move, since the local pointer is empty once the task controller
    // owns the task.
    combat->ignore_hero_nitro_wait_list = true;
    r.g->TASK->active_task = std::move(combat);
    // The count is at its minimum after the -5, so this add is a real change and would list the
    // bike if the active combat did not forbid it.
    P.CHANGE_COUNT(nitro, 1);
    EXPECT_EQ(waiting(r.PL, r.B), 0);
}

TEST(PropertyKinds, BikeValuesFollowTheirCounts) {
    ride_world r;
    biker* e = add_enemy(r);
    bike& B = *e->BIKE;
    property* speed = B.PROPS->GET_ID("speed");
    ASSERT_NE(dynamic_cast<prop_bike_speed*>(speed), nullptr);
    EXPECT_NE(dynamic_cast<prop_bike_handling*>(B.PROPS->GET_ID("handling")), nullptr);
    EXPECT_NE(dynamic_cast<prop_bike_nitro_lvl*>(B.PROPS->GET_ID("nitro_lvl")), nullptr);
    B.PROPS->SET_COUNT(speed, 0);
    // SET_COUNT ran no hook, so the bike's speed is refreshed by hand to give a baseline that
    // matches the count.
    B.update_prop_speed();
    const float slow = B.prop_speed;
    B.PROPS->CHANGE_COUNT(speed, 1);
    // One point of the property is worth 0.1 of prop_speed. The tolerance covers the rounding of
    // the float subtraction.
    EXPECT_NEAR(B.prop_speed - slow, 0.1f, 1e-5f) << "the add refreshed the bike's speed";
    B.PROPS->CHANGE_COUNT(speed, -1);
    EXPECT_FLOAT_EQ(B.prop_speed, slow) << "and so did the reduce";
}

TEST(PropertyKinds, LifeAtItsMinimumKnocksTheRiderOffAfterThrowingAnEnemyOffCourse) {
    ride_world r;
    biker* e = add_enemy(r);
    property* life = e->PROPS->GET_ID("life");
    ASSERT_NE(dynamic_cast<prop_biker_life*>(life), nullptr);
    // Starting at 2 leaves room for two hits: 2 to 1 runs only the reduce effect, 1 to 0 also
    // reaches the minimum.
    properties::SET_COUNT(life, 2);
    e->PROPS->CHANGE_COUNT(life, -1);
    EXPECT_FLOAT_EQ(e->BIKE->uncontrol_timer, 1.5f) << "a hit enemy spins out";
    EXPECT_FALSE(e->RBS->GO->activeSelf()) << "life left: still riding";
    e->PROPS->CHANGE_COUNT(life, -1);
    EXPECT_TRUE(e->RBS->GO->activeSelf()) << "at the minimum he is knocked off";

    // The hero is not thrown off course by his own life loss.
    property* hero_life = r.hero->PROPS->GET_ID("life");
    properties::SET_COUNT(hero_life, 2);
    r.hero->PROPS->CHANGE_COUNT(hero_life, -1);
    EXPECT_FLOAT_EQ(r.B->uncontrol_timer, 0);
}

TEST(PropertyKinds, PoisonStartsTheHorizonOnlyForTheHeroAndKeepsARunningOne) {
    ride_world r;
    theme_controller* tc = r.g->THEME.get();
    tc->horizon_poisoned = 0;
    biker* e = add_enemy(r);
    // Not every rider need have this property, so the change is made only when it is found.
    if (property* p = e->PROPS->GET_ID("poisoned")) e->PROPS->CHANGE_COUNT(p, 1);
    EXPECT_FLOAT_EQ(tc->horizon_poisoned, 0);
    property* poison = r.hero->PROPS->GET_ID("poisoned");
    ASSERT_NE(dynamic_cast<prop_biker_poisoned*>(poison), nullptr);
    r.hero->PROPS->CHANGE_COUNT(poison, 1);
    EXPECT_FLOAT_EQ(tc->horizon_poisoned, 0.01f);
    // A value well away from the start value of 0.01 shows whether the second add restarts the
    // effect.
    tc->horizon_poisoned = 0.3f;
    r.hero->PROPS->CHANGE_COUNT(poison, 1);
    EXPECT_FLOAT_EQ(tc->horizon_poisoned, 0.3f);
}

TEST(PoisonedHorizon, RisesWhilePoisonLastsFallsAfterAndStandsStillWhenPaused) {
    ride_world r;
    theme_controller* tc = r.g->THEME.get();
    property* poison = r.hero->PROPS->GET_ID("poisoned");
    properties::SET_COUNT(poison, 0);
    tc->horizon_poisoned = 0;
    r.hero->PROPS->CHANGE_COUNT(poison, 1);
    r.step(60);
    // Over 60 steps the horizon rises by 0.4 from its start at 0.01, while the poison itself loses
    // only 0.075 of its count.
    EXPECT_NEAR(tc->horizon_poisoned, 0.01f + 0.4f, 0.02f);
    EXPECT_NEAR(poison->count, 1 - 0.075f, 0.01f);
    // With the time scale at 0 the world still steps, but neither the rise nor the fall may go on.
    eng::Time::setTimeScale(0);
    r.step(30);
    EXPECT_NEAR(tc->horizon_poisoned, 0.01f + 0.4f, 0.02f) << "paused";
    // The time scale is global, so it goes back to 1 before the fall is measured.
    eng::Time::setTimeScale(1);
    // Emptied by hand: at 0.075 per 60 steps the poison would take some 800 steps to run out.
    properties::SET_COUNT(poison, 0);
    const float top = tc->horizon_poisoned;
    r.step(30);
    // The fall is as fast as the rise, 0.2 in 30 steps. From about 0.21 the next 120 steps could
    // take off 0.8, so the last check shows that it stops at 0.
    EXPECT_NEAR(tc->horizon_poisoned, top - 0.2f, 0.01f);
    r.step(120);
    EXPECT_FLOAT_EQ(tc->horizon_poisoned, 0);
}

TEST(PropertyKinds, AGunAddDrawsTheGunWhateverItsBoxHolds) {
    ride_world r;
    property* gun = r.hero->PROPS->GET_ID("gun_bullets");
    ASSERT_NE(dynamic_cast<prop_biker_gun*>(gun), nullptr);
    properties::SET_COUNT(gun, 0);
    r.hero->PROPS->CHANGE_COUNT(gun, 1);
    ASSERT_TRUE(r.hero->gunT);
    EXPECT_EQ(r.hero->gunT->parent(), r.hero->rh_item.get()) << "in the hand";
}

TEST(StoredCounts, ApplyThroughTheLimitsUnlessTheListOrTheDeveloperSwitchForbidsIt) {
    ride_world r;
    biker* e = add_enemy(r);
    properties& P = *e->BIKE->PROPS;
    property* speed = P.GET_ID("speed");
    const float authored = speed->count;
    // 1000 is meant to lie above the cap, so the loaded count shows the limit at work and not the
    // raw number.
    OrvoPrefs::SetFloat(save_load::property_key(P.rec_name, "speed"), 1000);
    P.load_prop(speed);
    EXPECT_FLOAT_EQ(speed->count, speed->cap()) << "a stored count runs through the limits";

    // The store still holds 1000, so going back to the authored count makes any load that slips
    // through visible.
    properties::SET_COUNT(speed, authored);
    r.g->DBG->ignore_save_load = true;
    P.load_all_props();
    EXPECT_FLOAT_EQ(speed->count, authored);
    // The global switch is turned off again, so that in the next check only the list's own
    // recordable flag can stop the load.
    r.g->DBG->ignore_save_load = false;
    P.recordable = false;
    P.load_all_props();
    EXPECT_FLOAT_EQ(speed->count, authored);

    P.recordable = true;
    // The minimum differs from the 1000 in the store, so reading it back proves that save_prop
    // replaced the record.
    properties::SET_COUNT(speed, speed->min_count);
    P.save_prop(speed, false);
    EXPECT_FLOAT_EQ(OrvoPrefs::GetFloat(save_load::property_key(P.rec_name, "speed")), speed->min_count);
    property* handling = P.GET_ID("handling");
    const float h = handling->count;
    P.load_prop(handling);
    EXPECT_FLOAT_EQ(handling->count, h) << "a missing key keeps the authored count";
}
