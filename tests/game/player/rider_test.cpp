// The rider and the player's hero: one-time start-up, the gun and its holster, the bike link,
// the cooldown look, the carried box, the per-frame holster and bomb release, the gun level and
// the choice of rider.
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
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "game/core/property.h"
#include "game/enemies/bomb.h"
#include "game/player/bike_nitro_fx.h"
#include "game/world/item_box.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

TEST(Rider, StartsOnceWithAShownHeroGunAndAHiddenRevolverForOthers) {
    ride_world r;
    biker& H = *r.hero;
    // The ragdoll and gun are remembered before the second start, so that a replacement would show
    // up as a different pointer.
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
    // A real change of parent does lay the pose again, so the marker is gone, and the return to
    // the holster below brings the holster's own z of -0.136.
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
    // With no bike, hits are aimed at the rider's own head; the next test shows the point moving
    // to the bike when there is one.
    EXPECT_EQ(other->OBJ->aiming_point.get(), other->head.get());
}

TEST(Rider, TheBikeLinkFollowsTheRiderAndLinkingToAnInactiveRiderHidesTheBike) {
    ride_world r;
    biker& H = *r.hero;
    EXPECT_EQ(H.OBJ->aiming_point.get(), r.B->OBJ->aiming_point.get()) << "hits go to the bike's point";
    EXPECT_EQ(r.B->OWNER.get(), &H);
    // Unlinking must also give the aiming point back to the head, or hits would still go to a bike
    // he no longer has.
    H.assign_bike(nullptr);
    EXPECT_FALSE(H.BIKE);
    EXPECT_EQ(H.OBJ->aiming_point.get(), H.head.get());
    eng::GameObject* copy = r.world.instantiate(r.content.findTemplate("biker_ghost"));
    // The rider gets his step while still active, and is switched off only afterwards, just before
    // the link is made.
    r.step();
    biker* other = copy->getComponent<biker>();
    copy->setActive(false);
    // Both flags are passed as true and both fields are expected true, so this call does not tell
    // which argument sets which field.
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
    // The expected levels match rounding 1 plus the four counts: 0.4 gives 2.6 and so 3, while
    // 0.375 gives exactly 2.5, which goes to the even 2. 0.375 is exact in binary, so the half is
    // a true half.
    for (Case c : {Case{0, 1}, Case{0.4f, 3}, Case{0.375f, 2}}) {
        for (const char* n : {"gun_accuracy", "gun_convenience", "gun_timer", "gun_attempts"}) P.GET_ID(n)->count = c.each;
        EXPECT_EQ(r.PL->get_gun_lvl(), c.level) << c.each;
    }
    // The cut is made by position, so it relies on the gun properties standing at index 5 or later
    // in the hero's list.
    P.PROPS.erase(P.PROPS.begin() + 5, P.PROPS.end());  // the gun properties gone
    EXPECT_EQ(r.PL->get_gun_lvl(), 1);
}

TEST(Rider, ChangingToTheChosenRiderDoesNothingAndAnotherReloadsTheHero) {
    ride_world r;
    // The old rider is kept just for comparing pointers. After the change below, r.hero still
    // holds the value from the fixture's constructor, so the new rider is read from PL->bikerS.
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

TEST(Rider, TheCooldownLookGlowsFirstThenBlinksForDamageAndFollowsTheNitroFlame) {
    ride_world r;
    biker& H = *r.hero;
    // The look is a material swap on the body's skinned mesh; the rider is given one here.
    if (!H.SMR) H.SMR = H.gameObject()->addComponent<eng::SkinnedMeshRenderer>();
    // The look is read from slot 0, so the list needs at least one entry, even an empty one.
    if (H.SMR->materials.empty()) H.SMR->materials.push_back(nullptr);
    ASSERT_TRUE(H.BIKE && H.BIKE->NITRO);
    const auto& m = r.g->materials;
    obj& O = *H.OBJ;
    // With a maximum of 1, the time already passed is 1 minus the cooldown: 0.9 lies 0.1 s in,
    // within the first glow, while 0.1 and 0.2 lie well past it.
    O.max_culldown = 1;
    struct Case {
        float culldown;
        bool less_life;
        float nitro;
        eng::Material* look;
        const char* what;
    };
    const float blink_on = 0.1f;   // sin(3) > 0
    // The blink follows the sine of 30 times the cooldown, so 0.2 gives sin(6), about -0.28, and
    // 0.1 gives sin(3), about 0.14.
    const float blink_off = 0.2f;  // sin(6) < 0
    for (const Case& c : {Case{0, true, 1, m.mat_standart, "no cooldown: standard even with a full flame"},
                          Case{0.9f, true, 0, m.mat_culldown_glow, "the first 0.2 s of a damage cooldown glow"},
                          Case{blink_on, true, 0, m.mat_culldown_glow, "then it blinks on"},
                          Case{blink_off, true, 0, m.mat_standart, "and off"},
                          Case{blink_off, false, 0.6f, m.mat_culldown_glow, "a rising flame glows"},
                          Case{blink_off, false, 0.85f, m.mat_nitro_biker, "a full flame burns"},
                          Case{blink_off, false, 0.5f, m.mat_standart, "a faint flame shows nothing"}}) {
        O.culldown = c.culldown;
        O.less_life_culldown = c.less_life;
        H.BIKE->NITRO->show_phase = c.nitro;
        // The method is called directly, so no frame passes that could change the cooldown or the
        // flame between setting them and reading the look.
        H.culldown_action();
        EXPECT_EQ(H.SMR->materials[0], static_cast<eng::Asset*>(c.look)) << c.what;
    }
    // Without a bike no flame counts.
    bike* own = H.BIKE.get();
    H.assign_bike(nullptr);
    O.culldown = blink_off;
    O.less_life_culldown = false;
    own->NITRO->show_phase = 1;
    H.culldown_action();
    EXPECT_EQ(H.SMR->materials[0], static_cast<eng::Asset*>(m.mat_standart));
}

TEST(Rider, ASecondCarriedBoxDropsTheFirstAndADisabledRiderHidesHis) {
    ride_world r;
    eng::GameObject* copy = r.world.instantiate(r.content.findTemplate("biker_nomad"));
    r.step();
    biker& E = *copy->getComponent<biker>();
    E.add_item(r.content.findTemplate("airbox_nitro"));
    // The dropped box is still read through this pointer below, as it is expected to be hidden and
    // detached.
    item_box* first = E.item.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->condition, item_box::_condition::not_taken);
    EXPECT_EQ(first->transform()->parent(), E.gun_root->parent());
    EXPECT_NEAR(first->transform()->localScale().x, 0.4f, 1e-5f);
    E.add_item(r.content.findTemplate("airbox_life"));
    ASSERT_TRUE(E.item);
    EXPECT_NE(E.item.get(), first);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the first box is dropped and hidden";
    EXPECT_EQ(first->transform()->parent(), nullptr);
    // Disabling the rider clears E.item, so the second box has to be remembered before that.
    item_box* second = E.item.get();
    copy->setActive(false);
    EXPECT_FALSE(E.item);
    EXPECT_FALSE(second->gameObject()->activeSelf());
}

TEST(Rider, HolstersAfterTheBackAimEvenWhileTheDrawPlaysAndReleasesAHeldBombEarlyInTheThrow) {
    ride_world r;
    biker& H = *r.hero;
    ASSERT_TRUE(H.ANIM && H.ANIM->hasClip("gun_backaim_end") && H.ANIM->hasClip("take_gun") && H.ANIM->hasClip("drop_bomb"));
    // The gun is put in the hand first; otherwise finding it in the holster afterwards would prove
    // nothing.
    H.set_gun_parent(H.rh_item.get());
    H.ANIM->play("take_gun");
    H.ANIM->state("take_gun")->setNormalizedTime(0.3f);
    // Weight 1 with no fade puts the back-aim in full effect at once, alongside the draw. Both
    // clips then get speed 0, so the step sees them at exactly 0.6 and 0.3.
    H.ANIM->blend("gun_backaim_end", 1, 0);
    H.ANIM->state("gun_backaim_end")->setNormalizedTime(0.6f);
    H.ANIM->state("gun_backaim_end")->setSpeed(0);
    H.ANIM->state("take_gun")->setSpeed(0);
    r.step();
    EXPECT_EQ(H.gunT->parent(), H.gun_root.get()) << "past half the back-aim the gun is holstered";

    eng::GameObject* b = r.world.instantiate(r.content.findTemplate("bomb"));
    ASSERT_TRUE(b);
    b->transform()->setParent(H.rh_item.get(), false);
    H.BOMB = b->getComponent<bomb>();
    property* bombs = H.PROPS->GET_ID("bombs");
    ASSERT_TRUE(bombs);
    bombs->count = 2;
    H.ANIM->play("drop_bomb");
    // The throw is frozen at its start, so the first step falls before the release point and the
    // second, at 0.15, after it.
    H.ANIM->state("drop_bomb")->setSpeed(0);
    r.step();
    EXPECT_TRUE(H.BOMB) << "held until a tenth into the throw";
    H.ANIM->state("drop_bomb")->setNormalizedTime(0.15f);
    r.step();
    EXPECT_FALSE(H.BOMB);
    EXPECT_EQ(b->transform()->parent(), nullptr);
    // The bomb is paid for on release: the count goes from 2 to 1.
    EXPECT_FLOAT_EQ(bombs->count, 1);
}

TEST(Rider, ADeadRiderOrOneWithoutABikeSkipsTheHeadLean) {
    ride_world r;
    biker& H = *r.hero;
    H.BIKE->bike_ang2 = 20;
    r.step();
    const eng::Vec3 lean = H.head->localEulerAngles();
    // The lean is half the steering angle: 20 gives 10.
    EXPECT_NEAR(lean.z, 10, 1e-3f) << "riding, the head leans against the steering";
    for (int skip = 0; skip < 2; ++skip) {
        // The head is straightened before both passes, so a skipped lean leaves it at zero instead
        // of at the angle from the pass before.
        H.head->setLocalEulerAngles({0, 0, 0});
        if (skip == 0) H.OBJ->life_prop_ID->count = 0;
        else {
            // Life is restored so that the missing bike is the one remaining reason to skip the
            // lean.
            H.OBJ->life_prop_ID->count = 3;
            H.assign_bike(nullptr);
        }
        // The direct call leaves out the rest of the frame, so nothing else turns the head between
        // the reset and the check.
        H.lateUpdate();
        EXPECT_NEAR(H.head->localEulerAngles().z, 0, 1e-3f) << (skip == 0 ? "dead" : "no bike");
    }
}
