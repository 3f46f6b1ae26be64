// The capture jump (the hero's leap onto an enemy rider's bike, aimed or free, the capture within
// one unit and the bike swap) and the flight of a hostage thrown to the hero (caught or dropped).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animation.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb_aiming.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/core/property.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/world/obj.h"
#include "tests/game/enemies/aim_ride.h"
#include "tests/game/player/ride_world.h"

using eng::Vec3;
using ride_testing::ride_world;

namespace {

constexpr float dt = 1.0f / 60.0f;

// The ride with an enemy rider on his bike `ahead` units in front of the hero, standing.
struct capture_ride : ride_world {
    capture_ride(float ahead = 12) {
        press(1);
        step(20);
        eng::GameObject* copy = world.instantiate(content.findTemplate("biker_nomad"));
        copy->transform()->setPosition(bike_pos() + Vec3{ahead, 0, 0});
        enemy = copy->getComponent<biker>();
        enemy->BIKE_prefab = content.findTemplate("bike_dune");
        enemy->OBJ->ene = true;
        step(2);
        enemy_bike = enemy->BIKE.get();
        EXPECT_NE(enemy_bike, nullptr);
        eng::Random::seed(1);
    }
    // The leap's start as the hero's first press in a capture aim point gives it: his bike
    // crashes without him, he leaves the seat and flies at the target.
    void leap(obj* target, bool aimed, Vec3 direction = {1, 0, 0}) {
        B->KILL(false);
        hero->transform()->setParent(nullptr, true);
        hero->try2capture = target;
        hero->gun_aimed = aimed ? target : nullptr;
        hero->OBJ->veloc = direction;
    }
    Vec3 aim_at_enemy() const { return enemy->OBJ->aiming_point->position(); }
    biker* enemy = nullptr;
    bike* enemy_bike = nullptr;
};

float life(const biker* b) { return b->OBJ->life_prop_ID->count; }

}  // namespace

TEST(CaptureJump, FlightSpeedBlendsTowardThirtyOrThirtyFiveAndTheRiderRisesByFortyLessSpeedHalved) {
    struct row {
        bool ready;
        float start_speed, speed, rise;
    };
    const row rows[] = {
        {false, 0, 0 + (30 - 0) * 5 * dt, 0},
        {true, 0, 0 + (35 - 0) * 5 * dt, 0},
        {false, 30, 30, 5},      // at full flight speed: 5 a second
        {true, 30, 30 + 5 * 5 * dt, 0},
    };
    for (const row& w : rows) {
        capture_ride r;
        r.leap(r.enemy->OBJ.get(), true);
        if (w.ready) r.hero->ANIM->play("ready2capture");
        r.hero->try2capture_speed = w.start_speed;
        const Vec3 p0 = r.hero->transform()->position();
        const Vec3 d = p0 - r.aim_at_enemy();
        r.hero->control_try2capture();
        SCOPED_TRACE(testing::Message() << "ready " << w.ready << " from " << w.start_speed);
        EXPECT_NEAR(r.hero->try2capture_speed, w.speed, 1e-4f);
        const float rise = (40 - r.hero->try2capture_speed) * 0.5f;
        if (w.rise > 0) { EXPECT_NEAR(rise, w.rise, 1e-4f); }
        // Straight at the target 10 % faster than the flight speed, and up by the rise.
        const Vec3 expected = p0 - d.normalized() * (r.hero->try2capture_speed * 1.1f * dt) + Vec3{0, rise * dt, 0};
        const Vec3 p1 = r.hero->transform()->position();
        EXPECT_NEAR(p1.x, expected.x, 1e-4f);
        EXPECT_NEAR(p1.y, expected.y, 1e-4f);
        EXPECT_NEAR(p1.z, expected.z, 1e-4f);
        EXPECT_EQ(r.hero->OBJ->veloc.x, d.x) << "an aimed leap keeps the offset from the target as its direction";
    }
}

TEST(CaptureJump, TheSpeedDecaysOnceTheLeapIsOverAndBelowHalfBecomesZero) {
    ride_world r;
    struct row {
        float from, to;
    };
    for (const row& w : {row{0.6f, 0.6f - 0.6f * 5 * dt}, row{0.52f, 0}, row{20, 20 - 20 * 5 * dt}}) {
        r.hero->try2capture = nullptr;
        r.hero->try2capture_speed = w.from;
        r.step();
        EXPECT_NEAR(r.hero->try2capture_speed, w.to, 1e-5f) << "from " << w.from;
    }
}

TEST(CaptureJump, ReadyToCaptureStartsWithinFiveAndSlowsToAHoldNearItsEnd) {
    capture_ride r(4.5f);
    r.leap(r.enemy->OBJ.get(), true);
    // Keep the target out of reach while the clip's speed is watched.
    r.hero->transform()->setPosition(r.aim_at_enemy() + Vec3{-4, 0, 0});
    r.hero->try2capture_speed = 0;
    r.hero->control_try2capture();
    eng::AnimationState* st = r.hero->ANIM->state("ready2capture");
    ASSERT_TRUE(st);
    EXPECT_TRUE(r.hero->ANIM->isPlaying("ready2capture"));
    EXPECT_EQ(st->speed(), 1);
    struct row {
        float t, speed;
    };
    for (const row& w : {row{0.3f, 1}, row{0.45f, 1}, row{0.7f, 0.5f}, row{0.95f, 0}, row{0.99f, 0}}) {
        st->setNormalizedTime(w.t);
        r.hero->transform()->setPosition(r.aim_at_enemy() + Vec3{-4, 0, 0});
        r.hero->control_try2capture();
        EXPECT_NEAR(st->speed(), w.speed, 1e-4f) << "at " << w.t;
    }
}

TEST(CaptureJump, TheCaptureComesWithinOneUnitOfTheTargetsAimingPoint) {
    // A free leap along zero at full speed moves exactly up by the rise (less the bend), so the
    // hero's place after the frame is known; the target's point lies just inside or outside 1.
    const float up = (-0.5f * dt) * 30 * dt + 5 * dt;
    for (float gap : {0.95f, 1.05f}) {
        capture_ride r;
        r.leap(r.enemy->OBJ.get(), false, {0, 0, 0});
        r.hero->try2capture_speed = 30;
        r.hero->transform()->setPosition(r.aim_at_enemy() + Vec3{-gap, -up, 0});
        r.hero->control_try2capture();
        EXPECT_EQ(r.hero->BIKE.get() == r.enemy_bike, gap < 1) << "gap " << gap;
        EXPECT_EQ(static_cast<bool>(r.hero->try2capture), gap >= 1);
    }
}

TEST(CaptureJump, TheCaptureSwapsTheBikesAndTheHeroKeepsThirtyPercentOfTheNewBikesSpeed) {
    capture_ride r;
    task_controller* tc = r.g->TASK.get();
    tc->active_task = std::make_unique<task_combat>();
    auto* combat = static_cast<task_combat*>(tc->active_task.get());
    bike* old_bike = r.B;
    r.enemy_bike->OBJ->veloc = {20, 1, 0};
    r.hero->OBJ->culldown = 0;
    r.hero->try2capture_speed = 30;
    r.leap(r.enemy->OBJ.get(), true);
    int frames = 0;
    while (r.hero->try2capture && frames < 120) {
        r.enemy_bike->OBJ->veloc = {20, 1, 0};  // as if riding on (the test road's bike stands)
        r.hero->control_try2capture();
        ++frames;
    }
    ASSERT_EQ(r.hero->BIKE.get(), r.enemy_bike) << "captured after " << frames << " frames";
    EXPECT_LT(frames, 60);
    // The hero on the victim's bike, under his own control, invulnerable for a second.
    EXPECT_EQ(r.enemy_bike->BIKER.get(), r.hero);
    EXPECT_FALSE(r.enemy_bike->autopilot);
    EXPECT_FALSE(r.enemy_bike->ignor_crash);
    EXPECT_NEAR(r.enemy_bike->OBJ->veloc.x, 6, 1e-4f);
    EXPECT_NEAR(r.enemy_bike->OBJ->veloc.y, 0.3f, 1e-4f);
    EXPECT_EQ(r.hero->transform()->parent(), r.enemy_bike->biker_root.get()) << "seated where he is";
    EXPECT_TRUE(r.hero->ANIM->isPlaying("capture_bike"));
    EXPECT_FLOAT_EQ(r.hero->OBJ->culldown, 1);
    EXPECT_FALSE(r.hero->OBJ->less_life_culldown);
    EXPECT_EQ(r.hero->OBJ->aiming_point.get(), r.enemy_bike->OBJ->aiming_point.get());
    EXPECT_FLOAT_EQ(r.PL->nitro_hit_culldown, 0.6f);
    EXPECT_FLOAT_EQ(r.PL->nitro_hit_pre_culldown, 0.1f);
    EXPECT_FLOAT_EQ(r.PL->nitro_hit_culldown_shake_force, 0.3f);
    // The victim: dead, knocked off, given the hero's old bike under the autopilot.
    EXPECT_EQ(life(r.enemy), 0);
    EXPECT_TRUE(r.enemy->RBS->GO->activeSelf());
    EXPECT_EQ(r.enemy->BIKE.get(), old_bike);
    EXPECT_EQ(old_bike->BIKER.get(), r.enemy);
    EXPECT_TRUE(old_bike->autopilot);
    EXPECT_TRUE(old_bike->ignor_crash);
    ASSERT_EQ(combat->catched_bikes.size(), 1u);
    EXPECT_EQ(combat->catched_bikes[0], r.enemy_bike->gameObject()->name);
}

TEST(CaptureJump, ABikeAlreadyCapturedInThisCombatIsListedOnce) {
    capture_ride r;
    task_controller* tc = r.g->TASK.get();
    tc->active_task = std::make_unique<task_combat>();
    auto* combat = static_cast<task_combat*>(tc->active_task.get());
    combat->catched_bikes = {r.enemy_bike->gameObject()->name};
    r.leap(r.enemy->OBJ.get(), true);
    r.hero->capture_target(r.enemy->OBJ.get());
    ASSERT_EQ(r.hero->BIKE.get(), r.enemy_bike);
    EXPECT_EQ(combat->catched_bikes.size(), 1u);
}

TEST(CaptureJump, TheLandingFreezesTheGameBrieflyThenTheHeroSettlesIntoTheSeat) {
    capture_ride r;
    r.hero->try2capture_speed = 30;
    r.leap(r.enemy->OBJ.get(), true);
    ASSERT_EQ(r.g->COMBAT(), nullptr) << "outside a combat nothing is listed";
    for (int i = 0; i < 120 && r.hero->try2capture; ++i) r.step();
    ASSERT_EQ(r.hero->BIKE.get(), r.enemy_bike);
    const float start = r.hero->transform()->localPosition().length();
    ASSERT_GT(start, 0.1f);
    // The hit-stop: a tenth of a second's pre-delay, then the game stands still for a while.
    int frozen = 0;
    float held = -1;
    for (int i = 0; i < 60 && r.PL->nitro_hit_culldown > 0; ++i) {
        r.step();
        if (eng::Time::timeScale() != 0) continue;
        if (frozen++ == 0) held = r.hero->transform()->localPosition().length();
        EXPECT_FLOAT_EQ(r.hero->transform()->localPosition().length(), held) << "no settle while frozen";
    }
    EXPECT_GT(frozen, 5);
    EXPECT_LT(held, start) << "the settle began in the pre-delay";
    r.step(10);
    EXPECT_TRUE(r.hero->ANIM->isPlaying("capture_bike"));
    EXPECT_LT(r.hero->transform()->localPosition().length(), 0.1f * start) << "the settle blends toward the seat";
    // Once the hit-stop is over, the hero rides his new bike.
    r.step(60);
    EXPECT_TRUE(r.enemy_bike->bike_RB->isKinematic());
    EXPECT_EQ(r.PL->bikerS.get(), r.hero);
}

TEST(CaptureJump, AFreeLeapIntoTheWorldLosesExactlyOneLifeEvenUnderAHitCooldown) {
    capture_ride r;
    const float before = life(r.hero);
    r.hero->OBJ->set_culldown(true, 1);  // a running cooldown would ignore the damage
    r.leap(r.enemy->OBJ.get(), false, {0.3f, -1, 0});
    r.hero->try2capture_speed = 30;
    int frames = 0;
    while (r.hero->try2capture && frames < 60) {
        r.step();
        ++frames;
    }
    EXPECT_FALSE(r.hero->try2capture) << "the road ends the leap";
    EXPECT_EQ(life(r.hero), before - 1);
    EXPECT_TRUE(r.hero->RBS->GO->activeSelf()) << "knocked off";
    EXPECT_FALSE(r.hero->BIKE->bike_RB->isKinematic()) << "his bike stays crashed (it was left alone)";
    EXPECT_TRUE(r.hero->ANIM->isPlaying("falling"));
    EXPECT_NEAR(r.hero->RBS->TR->position().y, r.centre_at_bike().y, 0.6f) << "put back on the road's surface";
}

TEST(CaptureJump, ATargetWithoutARiderOrBikeEndsTheLeapAsAMiss) {
    // A living object that is no rider, a rider standing without a bike, and a rider whose bike
    // crashed under him during the leap.
    const char* kinds[] = {"no rider", "no bike", "crashed bike"};
    for (int kind = 0; kind < 3; ++kind) {
        capture_ride r;
        obj* target = nullptr;
        if (kind == 0) {
            eng::GameObject* go = r.world.createObject("crate");
            go->transform()->setPosition(r.hero->transform()->position() + Vec3{4, 0, 0});
            target = go->addComponent<obj>();
            target->aiming_point = go->transform();
        } else if (kind == 1) {
            r.enemy->assign_bike(nullptr);
            target = r.enemy->OBJ.get();
        } else {
            r.enemy_bike->bike_RB->setKinematic(false);
            target = r.enemy->OBJ.get();
        }
        const float before = life(r.hero);
        r.hero->try2capture_speed = 30;
        r.leap(target, true);
        for (int i = 0; i < 120 && r.hero->try2capture; ++i) r.hero->control_try2capture();
        SCOPED_TRACE(kinds[kind]);
        EXPECT_FALSE(r.hero->try2capture);
        EXPECT_EQ(r.hero->BIKE.get(), r.B) << "no swap";
        EXPECT_EQ(life(r.hero), before - 1);
        EXPECT_TRUE(r.hero->RBS->GO->activeSelf());
        if (kind > 0) { EXPECT_GT(life(r.enemy), 0) << "the target is left alone"; }
        if (kind == 2) { EXPECT_EQ(r.enemy_bike->BIKER.get(), r.enemy); }
    }
}

// ---- hostage -------------------------------------------------------------------------------

namespace {

// The ride with a hostage rider standing above the road ahead of the hero.
struct hostage_ride : ride_world {
    hostage_ride() {
        press(1);
        step(20);
        eng::GameObject* copy = world.instantiate(content.findTemplate("biker_ghost"));
        copy->transform()->setPosition(bike_pos() + Vec3{4, 2, 0});
        hostage = copy->getComponent<biker>();
        step(2);
        eng::Random::seed(1);
    }
    biker* hostage = nullptr;
};

}  // namespace

TEST(HeroCatching, AThrownHostageTumblesIsWaitedForAndDropsAfterFourAndAHalfSeconds) {
    hostage_ride r;
    r.hostage->standing = true;
    r.hostage->set_hero_catching();
    EXPECT_EQ(r.PL->falling_biker.get(), r.hostage);
    EXPECT_FLOAT_EQ(r.hostage->hero_catching, 0.01f);
    EXPECT_FLOAT_EQ(r.hostage->hero_catching_distance, 5);
    EXPECT_EQ(r.hostage->transform()->parent(), nullptr);
    ASSERT_EQ(r.PL->combat_wait_list.size(), 1u);
    EXPECT_EQ(r.PL->combat_wait_list[0].get(), r.hostage->gameObject());
    for (float v : {r.hostage->OBJ->veloc.x, r.hostage->OBJ->veloc.y, r.hostage->OBJ->veloc.z}) {
        EXPECT_EQ(std::fmod(v, 2.0f), 0) << "twice a whole number";
        EXPECT_GE(v, -720);
        EXPECT_LE(v, 718);
    }
    // The hero's bike crashed: nothing catches him, he flies his whole time and drops.
    r.B->KILL(false);
    bool rolled = false;
    int frames = 0;
    while (r.PL->falling_biker && frames < 400) {
        const float t = r.hostage->hero_catching;
        r.step();
        ++frames;
        if (t <= 1.75f && r.hostage->hero_catching >= 1.75f) rolled = r.hostage->ANIM->isPlaying("rolling");
        if (r.hostage->hero_catching >= 1.85f) { EXPECT_TRUE(r.hostage->ANIM->isPlaying("falling")); }
    }
    EXPECT_TRUE(rolled) << "the tumble is re-randomised once, rolling";
    // 4.49 s from 0.01 at 1/60 s a frame: the 270th frame passes 4.5.
    EXPECT_GE(frames, 269);
    EXPECT_LE(frames, 271);
    EXPECT_FALSE(r.PL->falling_biker);
    EXPECT_FALSE(r.hostage->standing);
    EXPECT_EQ(r.hostage->hero_catching, 0);
    EXPECT_TRUE(r.hostage->RBS->GO->activeSelf()) << "dropped to the road";
    EXPECT_NEAR(r.hostage->RBS->RB->velocity().x, 12, 1e-3f) << "thrown with 30 times (0.4, 0, 0)";
    EXPECT_TRUE(r.PL->combat_wait_list.empty());
}

TEST(HeroCatching, TheTumbleTurnsInTheFramePassingOneAndThreeQuartersAndNotAgainAfterALanding) {
    // A clock just short of the mark turns the tumble in the next frame; one that stands on the
    // mark exactly (a frame landed on it) has turned it already.
    for (float clock : {1.745f, 1.75f}) {
        hostage_ride r;
        r.hostage->set_hero_catching();
        r.B->KILL(false);
        r.hostage->hero_catching = clock;
        r.hostage->OBJ->veloc = {1000, 1000, 1000};  // beyond any drawn spin
        r.step();
        const bool turned = r.hostage->OBJ->veloc.x < 500;
        EXPECT_EQ(turned, clock < 1.75f) << "from " << clock;
        EXPECT_EQ(r.hostage->ANIM->isPlaying("rolling"), clock < 1.75f) << "from " << clock;
    }
}

TEST(HeroCatching, InATrialEventTheHostageHoversAtThreeSecondsAndIsNeverDropped) {
    hostage_ride r;
    s_event trial;
    trial.game_trial_mode = true;
    event_controller* ev = r.g->EVENT.get();
    ev->current = &trial;
    r.B->KILL(false);
    r.hostage->set_hero_catching();
    r.step(60 * 8);
    EXPECT_EQ(r.PL->falling_biker.get(), r.hostage);
    EXPECT_FLOAT_EQ(r.hostage->hero_catching, 3);
    EXPECT_FALSE(r.hostage->RBS->GO->activeSelf());
    ev->current = nullptr;
}

TEST(HeroCatching, TheHeroCatchesAHostageLevelWithHimAndNotOneToTheSide) {
    struct row {
        float ahead, side;
        bool riding, caught;
    };
    const row rows[] = {
        {0.2f, 0.5f, true, true},
        {0.2f, -1.0f, true, true},
        {0.2f, 2.0f, true, false},   // level, but 1.5 or more to the side
        {1.2f, 0.0f, true, false},   // still ahead
        {0.2f, 0.0f, false, false},  // the hero's bike crashed: he keeps flying
    };
    for (const row& w : rows) {
        hostage_ride r;
        r.hostage->set_hero_catching();
        r.hostage->hero_catching = 3.4f;  // late in the flight: the hostage sinks to the hero
        if (!w.riding) r.B->KILL(false);
        const Vec3 h = r.hero->transform()->position();
        r.hostage->transform()->setPosition(h + Vec3{w.ahead, 1, w.side});
        r.hostage->control_hero_catching();
        SCOPED_TRACE(testing::Message() << "ahead " << w.ahead << " side " << w.side << " riding " << w.riding);
        EXPECT_EQ(r.hostage->BACKBIKE.get() == r.B, w.caught);
        EXPECT_EQ(r.PL->falling_biker.get() == nullptr, w.caught);
        if (w.caught) { EXPECT_TRUE(r.PL->combat_wait_list.empty()) << "a seated passenger is not waited for"; }
    }
}

// ---- the whole move -----------------------------------------------------------------------

TEST(CaptureJump, PlaysThroughFromTheFirstPressInACaptureAimPointWithItsSlowMotion) {
    capture_ride r(9);
    r.step(2);  // the enemy's living object registers one physics step after its enable
    // A capture aim point with its gauge, its hand end and its aimed end.
    eng::GameObject* go = r.world.createObject("jump_aiming");
    go->setActive(false);
    aim_point* ap = go->addComponent<aim_point>();
    ap->group_name = "jump_aiming";
    ap->max_bullets_count = 1;  // one leap, as the scene's capture point has
    bomb_aiming* gauge = go->addComponent<bomb_aiming>();
    gauge->AP = ap;
    // The indicator: its own transform, the arm, and the tip two ahead along the pointer.
    gauge->TR = r.world.createObject("indicator")->transform();
    gauge->aim = r.world.createObject("aim")->transform();
    gauge->aim->setParent(gauge->TR.get(), false);
    gauge->point = r.world.createObject("point")->transform();
    gauge->point->setParent(gauge->aim.get(), false);
    gauge->point->setLocalPosition({0, -2, 0});
    ap->BOMB_AIMING = gauge;
    // The hero rides through it; the aiming builds up its slow motion on real time.
    ride_testing::ride_through(r, ap);
    ASSERT_EQ(r.hero->aimpoint.get(), ap);
    ASSERT_EQ(ap->target_objs.size(), 1u) << "the enemy ahead is a target";
    ASSERT_EQ(ap->start_aim_timer, 1);
    EXPECT_NEAR(eng::Time::timeScale(), 0.1f, 1e-4f);
    // The press comes while the swinging pointer is on the enemy.
    for (int i = 0; i < 600 && !r.hero->gun_aimed; ++i) r.step();
    r.PL->player_btn(1);
    r.step();
    ASSERT_TRUE(r.hero->try2capture) << "the first press starts the leap";
    EXPECT_EQ(r.hero->try2capture.get(), r.enemy->OBJ.get());
    const bool aimed = static_cast<bool>(r.hero->gun_aimed);
    float slowest = 1;
    int frames = 0;
    while (r.hero->try2capture && frames < 600) {
        r.step();
        slowest = std::min(slowest, eng::Time::timeScale());
        ++frames;
    }
    EXPECT_LT(slowest, 0.5f) << "the leap starts in slow motion";
    if (aimed) {
        EXPECT_EQ(r.hero->BIKE.get(), r.enemy_bike) << "captured after " << frames << " frames";
        EXPECT_EQ(life(r.enemy), 0);
        EXPECT_EQ(r.enemy->BIKE.get(), r.B) << "the victim has the hero's old bike";
    } else {
        ADD_FAILURE() << "the capture aim was not on the enemy";
    }
    // The aim ends, the hit-stop passes, the hero rides on on his new bike at full time.
    r.step(120);
    EXPECT_FALSE(r.hero->aimpoint);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_TRUE(r.enemy_bike->bike_RB->isKinematic());
    EXPECT_EQ(r.enemy_bike->BIKER.get(), r.hero);
}

TEST(CaptureJump, DestroyingTheHeroOnACapturedBikeGivesHimHisOwnBackAndLeavesTheCapturedOne) {
    capture_ride r;
    eng::Ref<bike> own(r.B);
    eng::Ref<bike> captured(r.enemy_bike);
    r.hero->try2capture_speed = 30;
    r.leap(r.enemy->OBJ.get(), true);
    for (int i = 0; i < 120 && r.hero->try2capture; ++i) r.hero->control_try2capture();
    ASSERT_EQ(r.hero->BIKE.get(), r.enemy_bike);
    ASSERT_NE(captured->OWNER.get(), r.hero) << "the hero rides a bike that is not his";

    r.PL->destroy_hero();
    r.step();
    EXPECT_FALSE(r.PL->bikerS) << "the hero is gone";
    EXPECT_FALSE(own) << "his own bike went with him";
    EXPECT_TRUE(captured) << "the captured bike stays in the world";

    r.PL->load_hero();
    ASSERT_TRUE(r.PL->bikerS);
    EXPECT_NE(r.PL->bikerS->BIKE.get(), captured.get()) << "the new hero rides a bike of his own";
}

TEST(CaptureJump, ANewRideAfterACaptureStartsOnTheHerosOwnBikeAndRidesOff) {
    capture_ride r;
    eng::Ref<bike> own(r.B);
    eng::Ref<bike> captured(r.enemy_bike);
    r.hero->try2capture_speed = 30;
    r.leap(r.enemy->OBJ.get(), true);
    for (int i = 0; i < 120 && r.hero->try2capture; ++i) r.hero->control_try2capture();
    ASSERT_EQ(r.hero->BIKE.get(), captured.get());

    r.PL->reset_game("test", true);
    r.step(2);
    ASSERT_EQ(r.hero->BIKE.get(), own.get()) << "the new ride starts on his own bike";
    EXPECT_EQ(own->BIKER.get(), r.hero);
    EXPECT_TRUE(own->gameObject()->activeSelf());
    EXPECT_NE(captured->BIKER.get(), r.hero) << "the captured bike went back to its rider";

    r.press(1);
    r.step(120);
    EXPECT_GT(own->transform()->position().x, 5) << "the hero rides off";
}
