// The rider and the player's hero: one-time start-up, the gun and its holster, the bike link,
// the gun level and the choice of rider.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/world/obj.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

TEST(Rider, StartsOnceWithAShownHeroGunAndAHiddenRevolverForOthers) {
    ride_world r;
    biker& H = *r.hero;
    bikerRB* ragdoll = H.RBS.get();
    eng::GameObject* gun = H.gun.get();
    ASSERT_TRUE(ragdoll && gun);
    H.start_biker();
    EXPECT_EQ(H.RBS.get(), ragdoll) << "a second start changes nothing";
    EXPECT_EQ(H.gun.get(), gun);
    EXPECT_TRUE(gun->activeSelf()) << "the hero's gun is shown";
    EXPECT_EQ(H.gunT->parent(), H.gun_root.get());
    // The holster pose is kept when the gun is asked to hang where it already hangs.
    H.gunT->setLocalPosition({1, 2, 3});
    H.set_gun_parent(H.gun_root.get());
    EXPECT_EQ(H.gunT->localPosition().x, 1);
    H.set_gun_parent(H.rh_item.get());
    EXPECT_EQ(H.gunT->localPosition().x, 0);
    H.set_gun_parent(H.gun_root.get());
    EXPECT_NEAR(H.gunT->localPosition().z, -0.136f, 1e-5f);

    eng::GameObject* copy = r.world.instantiate(r.content.findTemplate("biker_nomad"));
    r.step();
    biker* other = copy->getComponent<biker>();
    ASSERT_TRUE(other->gun);
    EXPECT_EQ(other->gun->name, "gun_revolver");
    EXPECT_FALSE(other->gun->activeSelf());
    EXPECT_FALSE(other->BIKE) << "no bike template, no bike";
    EXPECT_EQ(other->OBJ->aiming_point.get(), other->head.get());
}

TEST(Rider, TheBikeLinkFollowsTheRiderAndLinkingToAnInactiveRiderHidesTheBike) {
    ride_world r;
    biker& H = *r.hero;
    EXPECT_EQ(H.OBJ->aiming_point.get(), r.B->OBJ->aiming_point.get()) << "hits go to the bike's point";
    EXPECT_EQ(r.B->OWNER.get(), &H);
    H.assign_bike(nullptr);
    EXPECT_FALSE(H.BIKE);
    EXPECT_EQ(H.OBJ->aiming_point.get(), H.head.get());
    eng::GameObject* copy = r.world.instantiate(r.content.findTemplate("biker_ghost"));
    r.step();
    biker* other = copy->getComponent<biker>();
    copy->setActive(false);
    other->assign_bike(r.B, true, true);
    EXPECT_FALSE(r.B->gameObject()->activeSelf());
    EXPECT_TRUE(r.B->ignor_crash);
    EXPECT_TRUE(r.B->autopilot);
}

TEST(Rider, TheGunLevelRoundsHalvesToEvenAndCountsMissingPropertiesAsZero) {
    ride_world r;
    properties& P = *r.hero->PROPS;
    struct Case {
        float each;
        int level;
    };
    for (Case c : {Case{0, 1}, Case{0.4f, 3}, Case{0.375f, 2}}) {
        for (const char* n : {"gun_accuracy", "gun_convenience", "gun_timer", "gun_attempts"}) P.GET_ID(n)->count = c.each;
        EXPECT_EQ(r.PL->get_gun_lvl(), c.level) << c.each;
    }
    P.PROPS.erase(P.PROPS.begin() + 5, P.PROPS.end());  // the gun properties gone
    EXPECT_EQ(r.PL->get_gun_lvl(), 1);
}

TEST(Rider, ChangingToTheChosenRiderDoesNothingAndAnotherReloadsTheHero) {
    ride_world r;
    biker* before = r.hero;
    r.PL->change_biker(r.g->GSTATE->cur_biker.get());
    r.step();
    EXPECT_EQ(r.PL->bikerS.get(), before);
    r.PL->change_biker(r.content.findTemplate("biker_ghost"));
    r.step();
    ASSERT_TRUE(r.PL->bikerS);
    EXPECT_NE(r.PL->bikerS.get(), before);
    EXPECT_EQ(r.PL->bikerS->gameObject()->name, "biker_ghost");
    EXPECT_TRUE(r.PL->bikerS->BIKE);
    EXPECT_EQ(r.PL->bikerS->BIKE->gameObject()->name, "bike_rover") << "the chosen bike";
}
