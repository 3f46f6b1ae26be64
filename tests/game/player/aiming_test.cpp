// The hero's aiming: what the first press in each kind of aim point does, the aiming mode's
// slow motion and clean end, the aim point's distance ahead, and the enemy gun attack with its
// hit or miss, the next shot and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/property.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb.h"
#include "game/enemies/bomb_aiming.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "game/core/debug.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/ui/nui_game.h"
#include "game/world/obj.h"
#include "tests/game/enemies/aim_ride.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// A ride under way; `enter` rides the hero through an aim point of one kind, with an enemy
// ahead, and waits until the aiming is fully entered.
using aiming_ride = ride_testing::aim_ride;

}  // namespace

// Each row gets a fresh ride, because one press uses up what the next kind would need: a bullet,
// the bomb or the bike itself.
TEST(HeroAiming, FirstPressFiresTheActionOfTheAimPointsKind) {
    struct row {
        const char* kind;
        // Where the press leaves the closing timer, with 0 meaning that closing has not begun. The
        // timer closes at 1 and gains 2 per second, so after the press's own frame 0.49 reads 0.49
        // + 2/60 = 0.523, while 0.99 would read 1.023 and is held at 1.
        float end_aim_timer;
        bool bike_crashed;
    };
    // The gun aiming goes on: the hero's gun has bullets left after the first.
    for (const row& c : {row{"gun_aiming", 0, false}, row{"bomb_aiming", 0.49f, false}, row{"jump_aiming", 0.99f, true}}) {
        SCOPED_TRACE(c.kind);
        aiming_ride r;
        aim_point* ap = r.enter(c.kind);
        ASSERT_EQ(r.hero->aimpoint.get(), ap);
        ASSERT_FLOAT_EQ(ap->start_aim_timer, 1);
        EXPECT_NEAR(eng::Time::timeScale(), 0.1f, 1e-4f) << "the mode slows time";
        // Both values are read before the press, since the press may change them.
        const int bullets = ap->bullets_count;
        const bool had_bomb = r.hero->BOMB;
        r.press(1);
        // The press comes in the camera step, before the aim point's own late step, which counts
        // that frame already.
        EXPECT_NEAR(ap->end_aim_timer, c.end_aim_timer == 0 ? 0 : std::min(1.0f, c.end_aim_timer + 2.0f / 60), 1e-5f);
        // A crash shows in the rigid body: a ridden bike is kinematic, a crashed one is not.
        EXPECT_EQ(!r.B->bike_RB->isKinematic(), c.bike_crashed);
        const std::string kind = c.kind;
        if (kind == "gun_aiming") {
            EXPECT_EQ(ap->bullets_count, bullets - 1) << "a bullet spent";
            // The phase runs down to 0 after a shot, so a value still this high shows that the
            // shot has only just been fired.
            EXPECT_GT(r.hero->shot_hend_phase, 0.9f) << "the recoil runs";
        } else if (kind == "bomb_aiming") {
            EXPECT_TRUE(had_bomb) << "the bomb waits in the hand";
            EXPECT_TRUE(r.hero->ANIM->isPlaying("drop_bomb"));
        } else {
            EXPECT_EQ(r.hero->transform()->parent(), nullptr) << "the rider leaves his bike";
            EXPECT_TRUE(r.hero->ANIM->isPlaying("start_try2capture"));
        }
    }
}

// The press must start inside the fade-in, so the test places the point itself instead of calling
// `enter`, which returns only once the aiming is fully entered.
TEST(HeroAiming, APressBeforeTheAimingIsEnteredFiresNothingAndHoldingOnDoesNotFireLater) {
    aiming_ride r;
    r.add_target(14);
    aim_point* ap = r.place("gun_aiming", 2);
    for (int i = 0; i < 40 && !r.hero->aimpoint; ++i) r.step();
    r.step(5);
    // Guards the setup: if the fade-in were over by now, the press below would be an ordinary one
    // and the test would show nothing.
    ASSERT_LT(ap->start_aim_timer, 1);
    const int bullets = ap->bullets_count;
    r.press(1, 60);  // held through the whole fade-in
    // The fade-in ended while the button was still down. A trigger that looked at the held state
    // instead of a new press would have fired here and changed both values below.
    EXPECT_FLOAT_EQ(ap->start_aim_timer, 1);
    EXPECT_EQ(ap->bullets_count, bullets);
    EXPECT_FLOAT_EQ(ap->end_aim_timer, 0);
}

TEST(HeroAiming, TheLastBulletOrNoTargetEndsTheAimingAndTheModeFadesOutCleanly) {
    aiming_ride r;
    aim_point* ap = r.enter("gun_aiming");
    // Makes the coming shot the last one, so that the press both fires and starts the closing
    // timer.
    ap->bullets_count = 1;
    r.press(1);
    ASSERT_NEAR(ap->end_aim_timer, 0.49f + 2.0f / 60, 1e-5f);
    // From 0.49 the timer needs about 0.26 s to reach 1, and the run-back takes 1 s more. The 80
    // frames give 1.33 s, enough for both.
    r.step(80);  // closed after a quarter second, then a second of run-back
    EXPECT_FALSE(ap->gameObject()->activeSelf());
    EXPECT_EQ(r.hero->aimpoint.get(), nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    r.add_target(14);
    ap = r.enter("gun_aiming");
    ap->bullets_count = 1;
    // Called directly with no frame run afterwards, so the timer still reads exactly 0.49, without
    // the 2/60 that a press adds.
    ap->minus_bullet();
    EXPECT_FLOAT_EQ(ap->end_aim_timer, 0.49f) << "no bullets left";
}

TEST(HeroAiming, AShotAtATargetEndsItsHitCooldownDamagesItAndSpendsTheGauge) {
    aiming_ride r;
    aim_point* ap = r.enter("gun_aiming");
    // The target: a living object ahead of the hero in the player's enemy list.
    eng::GameObject* go = r.world.createObject("target");
    go->transform()->setPosition(r.hero->transform()->position() + eng::Vec3{8, 1, 0});
    property life;
    life.count = 2;
    life.max_count = 5;
    obj* o = go->addComponent<obj>();
    // The object only points at `life`, a local of this test, so the object has to go before the
    // test's scope ends.
    o->life_prop_ID = &life;
    o->ene = true;
    // A cooldown already running would normally make the object ignore a hit. The value also
    // serves as the mark that a fresh cooldown must exceed.
    o->culldown = 0.5f;
    // The target is set by hand, so the shot does not depend on the aiming having picked it.
    r.hero->gun_aimed = o;
    r.targets.front()->life.count = 0;  // the enemy the hero rode in for is down already
    ap->BOMB_AIMING->phase = 0.5f;
    // Fired directly and not through a press, so no frame passes and the gauge and the timer can
    // be compared exactly.
    r.PL->gun_shot();
    const float power = r.hero->gunS->get_power();
    EXPECT_GT(power, 0);
    // The count stops at 0: a power of 0.5 would leave 1.5 of the 2, a power of 3 would leave 0
    // and not -1.
    EXPECT_FLOAT_EQ(life.count, std::max(0.0f, 2 - power)) << "the running hit cooldown did not swallow the shot";
    EXPECT_GT(o->culldown, 0.5f) << "the hit started a fresh cooldown";
    EXPECT_FLOAT_EQ(ap->BOMB_AIMING->phase, 0.2f) << "the gauge falls by 0.3";
    EXPECT_FLOAT_EQ(ap->end_aim_timer, 0.49f) << "the target is not in the player's enemy list: none is left";
    // The hero's reference is dropped and the object destroyed while `life` still exists. `life`
    // is declared after `r` and so dies before it, which would otherwise leave the world with an
    // object pointing at a dead local.
    r.hero->gun_aimed = nullptr;
    r.world.destroy(go);
    r.step();
}

TEST(HeroAiming, TheAimPointNeverLiesCloserThanFourAndAHalfAhead) {
    aiming_ride r;
    aim_point* ap = r.enter("bomb_aiming");
    // With no targets and no aim transform, nothing else pulls the aim point, so whatever moves it
    // below is the minimum distance.
    ap->target_objs.clear();
    r.hero->aim_T = nullptr;
    const float x = r.hero->transform()->position().x;
    // Starts the aim at the hero himself, a distance of 0, which the clamp has to push out to the
    // full 4.5.
    r.hero->aim_V3 = r.hero->transform()->position();
    r.hero->control_hero_aiming();
    EXPECT_NEAR(r.hero->aim_V3.x, x + 4.5f, 1e-4f) << "only the clamp moved it";
    EXPECT_EQ(ap->group_name, "bomb_aiming");
}

TEST(HeroAiming, WithoutHeroOrAimPointNothingHoldsOrFiresAndTheAimEnds) {
    aiming_ride r;
    EXPECT_FALSE(r.PL->msg_aim_manual(true)) << "no aim point";
    EXPECT_FALSE(r.PL->altfire());
    r.PL->gun_shot();  // nothing to shoot with: no effect, no crash
    aim_point* ap = r.enter("bomb_aiming");
    // Only the hero's reference is cleared. The point has to notice this in its next frame, close
    // itself and give back normal time.
    r.hero->aimpoint = nullptr;  // the hero left the point
    r.step();
    EXPECT_FALSE(ap->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

TEST(HeroAiming, TheAimingMessageNeverHoldsTheGun) {
    aiming_ride r;
    r.enter("gun_aiming");
    message* M = r.g->MESSAGE.get();
    // Makes sure that the message object exists, so that the false below is not merely the answer
    // for a missing message.
    ASSERT_NE(M, nullptr);
    EXPECT_FALSE(r.PL->msg_aim_manual(false));
}

namespace {

// An enemy rider at the hero's side in a running combat, aiming with the enemy-aim indicator.
struct enemy_attack : ride_world {
    // Builds the attack in order: the ride first, then the combat task, the indicator with its
    // marker, and last the enemy, already aiming and tied to the indicator.
    enemy_attack() {
        press(1);
        step(30);
        combat = new task_combat();
        // `active_task` owns the combat from here on; `combat` is only a second pointer for
        // reading it.
        g->TASK->active_task.reset(combat);
        combat->attak_culldown_max = 0.5f;
        // Something still in play holds the combat's requests, so that the test can read them.
        PL->combat_wait_list.emplace_back(world.createObject("still_in_play"));
        eng::GameObject* ui = world.createObject("ene_gun_aiming");
        ind = ui->addComponent<nui_ene_gun_aiming>();
        mark = world.createObject("mark")->transform();
        mark->setParent(ui->transform(), false);
        ind->aim_point = mark;
        // The gauge holds still: each case places its marker itself (the swing has tests of its own).
        ind->setEnabled(false);
        PL->nuiGAME->ENE_GUN_AIMING = ind;
        eng::GameObject* e = world.createObject("enemy");
        e->transform()->setPosition(hero->transform()->position() + eng::Vec3{3, 0, 2});
        enemy = e->addComponent<biker>();
        enemy->ene_aiming = true;
        ind->BIKER = enemy;
        step();
    }
    // The task is deleted here because this body runs before the destructor of the `ride_world`
    // base, so the ride is still whole when the combat goes.
    ~enemy_attack() { g->TASK->active_task.reset(); }
    // Runs the enemy's pose until the attack has fired once (or gives up).
    void until_shot() {
        // A phase of 0 means that no recoil is running, so a call made during a recoil returns at
        // once. For a second shot the caller must first let the recoil run out. The limit of 200
        // frames keeps a shot that never comes from hanging the test.
        for (int i = 0; i < 200 && enemy->shot_hend_phase == 0 && enemy->ene_aiming; ++i) {
            enemy->control_ene_aiming();
            step();
        }
    }
    // None of these pointers owns anything: the task holds the combat, and the world holds the
    // indicator, the marker and the enemy.
    task_combat* combat = nullptr;
    nui_ene_gun_aiming* ind = nullptr;
    eng::Transform* mark = nullptr;
    biker* enemy = nullptr;
};

}  // namespace

TEST(EnemyGunAttack, TheShotHitsOnlyWhileTheIndicatorAimsAndTheHeroCanBeHurt) {
    struct row {
        const char* why;
        // The marker's offset from the centre. The rows show that its size decides and not its
        // sign: 10 still hits, while 65 and -80 both miss.
        float mark_x;
        bool ignor_crash;
        bool hit;
    };
    for (const row& c : {row{"aimed", 10, false, true}, row{"dodged: X at 65", 65, false, false},
                         row{"dodged the other way", -80, false, false}, row{"bike ignores crashes", 0, true, false}}) {
        SCOPED_TRACE(c.why);
        enemy_attack r;
        // The indicator is disabled and does not work out `X` from its marker, so the two are set
        // together to agree.
        r.mark->setLocalPosition({c.mark_x, 0, 0});
        r.ind->X = c.mark_x;
        r.B->ignor_crash = c.ignor_crash;
        // A hit cooldown left over on the hero would swallow the shot and make the aimed row look
        // like a miss.
        r.hero->OBJ->culldown = 0;
        const float life = r.hero->OBJ->life_prop_ID->count;
        r.until_shot();
        // Without this, the three rows that expect no hit would also pass if the enemy never
        // fired.
        ASSERT_GT(r.enemy->shot_hend_phase, 0) << "the shot fired";
        EXPECT_EQ(r.hero->OBJ->life_prop_ID->count < life, c.hit);
        EXPECT_FALSE(r.ind->gameObject()->activeSelf()) << "the indicator hides at the shot";
    }
}

TEST(EnemyGunAttack, AfterTheRecoilTheNextShotIsPreparedAndTheLastEndsTheAttackWithOneRequest) {
    enemy_attack r;
    // Two shots make the shortest attack that has both a shot followed by another and a last one.
    r.combat->attak_count_max = 2;
    r.until_shot();
    // The recoil lasts 2/3 s of real time.
    for (int i = 0; i < 60 && r.enemy->shot_hend_phase > 0; ++i) {
        r.enemy->control_ene_aiming();
        r.step();
    }
    // The shot is counted once its recoil is over, and the count of 1 is still below the maximum
    // of 2, so the attack goes on.
    EXPECT_EQ(r.combat->attak_count, 1);
    EXPECT_TRUE(r.enemy->ene_aiming);
    EXPECT_TRUE(r.ind->gameObject()->activeSelf()) << "shown again for the next shot";
    EXPECT_EQ(r.ind->BIKER.get(), r.enemy);
    // The request for the next action belongs to the end of the whole attack, so it must not come
    // between shots.
    EXPECT_FALSE(r.combat->next_action_request);
    // The recoil phase is back at 0, which is what lets this wait for the second shot instead of
    // returning at once.
    r.until_shot();
    for (int i = 0; i < 60 && r.enemy->ene_aiming; ++i) {
        r.enemy->control_ene_aiming();
        r.step();
    }
    EXPECT_FALSE(r.enemy->ene_aiming);
    EXPECT_EQ(r.combat->attak_count, 0) << "reset_attack";
    EXPECT_FLOAT_EQ(r.combat->attak_culldown, 0);
    EXPECT_TRUE(r.combat->next_action_request);
}

TEST(EnemyGunAttack, WithoutARunningCombatTheAimEndsWithNoNextAction) {
    enemy_attack r;
    task_combat* gone = r.combat;
    // `release` gives up ownership without deleting, so the combat is no longer running but can
    // still be read through `gone`. The test deletes it at the end, and the fixture's destructor
    // then finds nothing to delete.
    r.g->TASK->active_task.release();
    r.enemy->control_ene_aiming();
    EXPECT_FALSE(r.enemy->ene_aiming);
    EXPECT_FALSE(gone->next_action_request);
    delete gone;
}

namespace {

// A living object standing `ahead` units in front of the hero, aimed at its own position.
struct target {
    // Each part is placed from the hero's position at this moment; the target does not follow him
    // as he rides on.
    target(aiming_ride& r, float ahead, float side) {
        go = r.world.createObject("target");
        go->transform()->setPosition(r.hero->transform()->position() + eng::Vec3{ahead, 1, side});
        life.count = 3;
        life.max_count = 5;
        o = go->addComponent<obj>();
        o->life_prop_ID = &life;
        o->aiming_point = go->transform();
    }
    eng::GameObject* go = nullptr;
    // The `obj` keeps this member's address, so a `target` must stay where it was built and not be
    // copied or moved.
    property life;
    obj* o = nullptr;
};

}  // namespace

// `change_aim_timer` has two uses: at rest it holds the number of targets, and between 0 and 1 it
// is the progress of a move. A move to one target ends at 1, which is then also the right count.
TEST(HeroAimingPose, FromTwoTargetsToOneTheAimMovesAlongTheCurveAndFromOneToTwoItJumps) {
    aiming_ride r;
    aim_point* ap = r.enter("bomb_aiming");
    target a(r, 8, 2), b(r, 8, -2);
    ap->change_aim_timer = 0;  // as the point's reset leaves it, before any pose counted targets
    ap->target_objs = {eng::Ref<obj>(a.o), eng::Ref<obj>(b.o)};
    r.hero->control_hero_aiming();
    EXPECT_FLOAT_EQ(ap->change_aim_timer, 2) << "the count is kept";
    // The targets stand 2 to either side of the hero, so their mean lies at his z, which is `a`'s
    // z minus 2.
    EXPECT_NEAR(r.hero->aim_V3.z, a.go->transform()->position().z - 2, 1e-3f) << "at the targets' mean at once";
    ap->target_objs = {eng::Ref<obj>(a.o)};
    r.hero->control_hero_aiming();
    EXPECT_GT(ap->change_aim_timer, 0);
    EXPECT_LT(ap->change_aim_timer, 1) << "a transition runs";
    // The aim has to travel 2 in z to reach `a`. Being more than 0.1 short shows that it did not
    // jump there.
    EXPECT_LT(r.hero->aim_V3.z, a.go->transform()->position().z - 0.1f) << "not yet at the one target";
    // The pose is what advances the timer, so it is called in each round along with the frame; 90
    // rounds are the upper limit.
    for (int i = 0; i < 90 && ap->change_aim_timer < 1; ++i) r.hero->control_hero_aiming(), r.step();
    EXPECT_FLOAT_EQ(ap->change_aim_timer, 1) << "back to the count";
    ap->target_objs = {eng::Ref<obj>(a.o), eng::Ref<obj>(b.o)};
    r.hero->control_hero_aiming();
    EXPECT_NEAR(r.hero->aim_V3.z, a.go->transform()->position().z - 2, 1e-3f) << "one to two jumps";
    // `a` and `b` go out of scope before the ride does, and their objects point at life values
    // stored inside them, so the aim point lets go of them first.
    ap->target_objs.clear();
}

TEST(HeroAimingPose, OnlyTheGunAimingPosesTheArmAndHoldsTheGun) {
    for (const char* kind : {"gun_aiming", "bomb_aiming", "jump_aiming"}) {
        SCOPED_TRACE(kind);
        aiming_ride r;
        r.enter(kind);
        const eng::Quat rest = eng::Quat::euler(0, 0, 0);
        r.hero->rh1->setLocalRotation(rest);
        // This vector runs from the aim back to the shoulder, so -1 in x stands for an arm
        // stretched forward along the road.
        r.hero->hend_v3 = {-1, 0, 0};
        r.hero->control_hero_aiming();
        const bool gun = std::string(kind) == "gun_aiming";
        // The dot product of two equal rotations is 1. Below 0.9999 they differ by more than about
        // 1.6 degrees, which counts as posed.
        EXPECT_EQ(eng::Quat::dot(r.hero->rh1->localRotation(), rest) < 0.9999f, gun);
        EXPECT_EQ(r.hero->gunT->parent() == r.hero->rh_item.get(), gun);
    }
}

TEST(HeroAiming, TheThrownBombFliesOnAndBurstsOnTheRoad) {
    aiming_ride r;
    aim_point* ap = r.enter("bomb_aiming");
    // Kept as a plain pointer because the hero's own reference is emptied on release, while the
    // test has to follow the bomb until it bursts.
    bomb* held = r.hero->BOMB.get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->transform()->parent(), r.hero->rh_item.get());
    r.press(1);
    ASSERT_GE(ap->end_aim_timer, 0.49f);
    // The press only starts the throw; the bomb leaves the hand some frames later, so the test
    // waits for the reference to empty.
    for (int i = 0; i < 120 && r.hero->BOMB; ++i) r.step();
    EXPECT_EQ(r.hero->BOMB.get(), nullptr) << "released from the hand";
    EXPECT_EQ(held->transform()->parent(), nullptr);
    for (int i = 0; i < 600 && held->gameObject()->activeSelf(); ++i) r.step();
    EXPECT_FALSE(held->gameObject()->activeSelf()) << "burst and hidden";
    // The hero rides on while the bomb falls, so it may burst behind him; the bound only rules out
    // a bomb that was left far back.
    EXPECT_GT(held->transform()->position().x, r.hero->transform()->position().x - 30);
}

TEST(HeroAiming, TheManualsMessageHoldsThePressForTwoSecondsThenReleasesAndFiresAtOnce) {
    aiming_ride r;
    aim_point* ap = r.enter("bomb_aiming");
    message* M = r.g->MESSAGE.get();
    message_window preset;
    preset.name = "mnl_aim_point_trigged";
    // The message only borrows `preset`, a local, so the pointer is cleared again at the end of
    // the test.
    M->current = &preset;
    M->GO->setActive(true);
    // The indicator's freeze holds time still in every frame of the message.
    auto frozen = [&](int frames, bool pressed) {
        for (int i = 0; i < frames; ++i) {
            eng::Time::setTimeScale(0);
            if (pressed) r.press(1);
            else r.step();
        }
        eng::Time::setTimeScale(0);
    };
    M->showen_timer = 1;
    frozen(1, true);
    frozen(3, false);
    EXPECT_FLOAT_EQ(ap->end_aim_timer, 0) << "held back within the first 2 s";
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(r.PL->msg_aim_manual());
    // Frames without the button are needed so that the next press counts as a new one.
    frozen(5, false);  // the press is over
    // Puts the message past its 2 s hold without waiting, so the next press is accepted.
    M->showen_timer = 2.5f;
    r.press(1);
    r.step(1);
    EXPECT_GT(eng::Time::timeScale(), 0) << "the slow motion resumed";
    EXPECT_FALSE(M->GO->activeSelf());
    EXPECT_GE(ap->end_aim_timer, 0.49f) << "the same press dropped the bomb";
    // The timer gains 2/60 a frame from 0.49, so it passes 0.6 in the fourth frame. Staying below
    // shows that the bomb was dropped right with the press.
    EXPECT_LT(ap->end_aim_timer, 0.6f);
    M->current = nullptr;
}

TEST(HeroAiming, TheCrossGrowsWithTheFieldOfViewUnlessTheAlternativeFireIsOn) {
    for (bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "alternative fire" : "standard");
        aiming_ride r;
        aim_point* ap = r.enter("gun_aiming");
        r.g->DBG->altfire = alt;
        eng::Camera* c = r.g->cam.get();
        c->field_of_view = 35;
        r.PL->place_aim_cross();
        // Taken as the base of the ratio, so it is checked to be above 0 before the division.
        const float small = ap->cross->localScale().x;
        c->field_of_view = 70;
        r.PL->place_aim_cross();
        const float big = ap->cross->localScale().x;
        EXPECT_GT(small, 0);
        // Doubling the angle from 35 to 70 doubles the cross, so the scale follows the angle
        // itself; following its half-angle tangent would give about 2.2.
        EXPECT_NEAR(big / small, alt ? 1.0f : 2.0f, 1e-4f);
        r.g->DBG->altfire = false;
    }
}

TEST(HeroAimingPose, TheFullyEnteredGunAimPointsTheArmAndTheMuzzleAtTheAimPoint) {
    aiming_ride r;
    r.enter("gun_aiming");
    biker* H = r.hero;
    H->control_hero_aiming();
    // The first pose call is needed to work out the aim point; the arm direction is then set from
    // it, and the second call poses with both.
    const eng::Vec3 A = H->aim_V3;
    H->hend_v3 = (H->rh1->position() - A).normalized();  // the smoothed arm direction, settled
    // Takes the recoil out of the pose, so that only the aim decides where the arm points.
    H->shot_hend_phase = 0;
    H->control_hero_aiming();
    const eng::Vec3 shoulder = H->rh1->position();
    const eng::Vec3 to_aim = (A - shoulder).normalized();
    // A dot product above 0.95 allows about 18 degrees between the two directions, since the hand
    // does not lie exactly on the line from shoulder to aim.
    EXPECT_GT(eng::Vec3::dot((H->rh_item->position() - shoulder).normalized(), to_aim), 0.95f) << "the hand";
    ASSERT_NE(H->gunPS.get(), nullptr);
    EXPECT_GT(eng::Vec3::dot((H->gunPS->transform()->position() - shoulder).normalized(), to_aim), 0.95f) << "the muzzle";
}

TEST(HeroAiming, UnderTheAlternativeFireThePressFiresNothingAndTheGaugeShootsByItself) {
    aiming_ride r;
    aim_point* ap = r.enter("gun_aiming");
    r.g->DBG->altfire = true;
    EXPECT_TRUE(r.PL->altfire());
    // Enough bullets that the automatic shot below is not the last, which would start the closing
    // timer.
    ap->bullets_count = 5;
    const int bullets = ap->bullets_count;
    r.press(1);
    r.step(2);
    EXPECT_EQ(ap->bullets_count, bullets) << "the press is not the trigger";
    // The gauge fires by itself once it passes a threshold drawn from 0.085..0.15.
    ap->BOMB_AIMING->phase = 0.16f;
    // The gauge at 0.16 is above the top of the threshold's range, so this frame fires whatever
    // value was drawn.
    r.step();
    EXPECT_EQ(ap->bullets_count, bullets - 1);
    EXPECT_LT(ap->BOMB_AIMING->phase, 0.1f) << "the shot starts the gauge again";
    EXPECT_FLOAT_EQ(ap->end_aim_timer, 0) << "bullets are left: the aiming goes on";
    // A value set by hand: if the aiming still drove the camera's zoom, one frame would move it
    // away from 33.
    r.g->cam->field_of_view = 33;
    r.step();
    EXPECT_FLOAT_EQ(r.g->cam->field_of_view, 33) << "the camera keeps its field of view";
    r.g->DBG->altfire = false;
}

TEST(HeroAiming, TheBikesCrashEndsTheAimingAndItsSlowMotionAtOnce) {
    aiming_ride r;
    aim_point* ap = r.enter("bomb_aiming");
    // Confirms that time is slowed beforehand, so that the scale of 1 at the end is the crash's
    // doing.
    ASSERT_LT(eng::Time::timeScale(), 1);
    // No frame is run after this call, so the point, the hero's reference and the time scale must
    // all be put right inside it.
    r.B->KILL(true);
    EXPECT_FALSE(ap->gameObject()->activeSelf());
    EXPECT_EQ(r.hero->aimpoint.get(), nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

