// The hero's aim points: the marker's lane, its trigger by riding through it, the targets it
// needs, the attempts and bullets with their real-time ramps, the developers' alternative fire
// and autoplay, the clean end of an aiming that is cut short, and the obstacles cleared around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb.h"
#include "game/enemies/bomb_aiming.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"
#include "game/world/obj.h"
#include "tests/game/enemies/aim_ride.h"

using eng::Vec3;
using ride_testing::aim_ride;

namespace {

// Signed distance along z from the road's line, taken at the marker's own x so that a bend in the
// road does not count as an offset.
float side_off_centre(aim_ride& r, aim_point* ap) {
    const Vec3 p = ap->transform()->position();
    return p.z - r.g->line_pos(p.x).z;
}

bool buttons_frozen(aim_ride& r) { return r.PL->nuiGAME->is_holded(); }

// A panel that cannot be found reads as hidden, so a check for false also passes on a wrong name;
// the checks for true guard the names.
bool overlay_shown(aim_ride& r, const std::string& name) {
    eng::GameObject* go = r.world.find("ui/groups/" + name + "/panel");
    return go && go->activeSelf();
}

float life(const obj* o) { return o->life_prop_ID->count; }

// Steps until the running attempt has ended and the next opened or the aiming ran back; counts
// the frames of real time it took.
int frames_until(aim_ride& r, const std::function<bool()>& done, int limit = 200) {
    // The condition is tested before each step, so one that already holds gives 0. Running out of
    // frames returns the limit without failing, which is why callers check the count or the state
    // afterwards.
    int n = 0;
    while (n < limit && !done()) {
        r.step();
        ++n;
    }
    return n;
}

}  // namespace

TEST(AimPoint, TheMarkerTakesOneOfTheFourLaneMiddlesAndAHeroOnTheCentreLinePassesIt) {
    aim_ride r;
    r.add_target(14);
    aim_point* ap = r.point("gun_aiming");
    std::set<int> lanes;
    for (int i = 0; i < 40; ++i) {
        // Each reset draws a lane anew, and the marker is put back 8 ahead first so every draw
        // starts alike. With an even draw, 40 tries would miss one of the four lanes only about 4
        // times in 100,000.
        ap->transform()->setPosition(r.bike_pos() + Vec3{8, 0, 0});
        ap->reset();
        lanes.insert(static_cast<int>(std::lround(side_off_centre(r, ap))));
    }
    EXPECT_EQ(lanes, (std::set<int>{-3, -1, 1, 3}));
    EXPECT_EQ(r.PL->on_scene_aim.get(), ap) << "the point on the road";

    // On the centre line the hero passes 1 or more beside it; once the camera is 3 past it the
    // marker goes.
    ap->transform()->setPosition(r.bike_pos() + Vec3{8, 0, 0});
    ap->gameObject()->setActive(true);
    Vec3 p = r.B->transform()->position();
    p.z = r.centre_at_bike().z;
    r.B->transform()->setPosition(p);
    // The hero's aimpoint is checked in every frame, not just at the end, so an aiming that starts
    // and stops while he rides by would also be caught.
    for (int i = 0; i < 120 && ap->gameObject()->activeSelf(); ++i) {
        r.step();
        EXPECT_EQ(r.hero->aimpoint.get(), nullptr);
    }
    EXPECT_FALSE(ap->gameObject()->activeSelf()) << "passed by the camera";
    EXPECT_EQ(r.PL->on_scene_aim.get(), nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

TEST(AimPoint, RidingThroughItStartsTheAimingFrozenButtonsOverlayAndNoCrashesUnderSlowMotion) {
    aim_ride r;
    obj* target = r.add_target(14);
    aim_point* ap = r.place("gun_aiming", 2);
    ASSERT_EQ(ap->target_objs.size(), 1u);
    EXPECT_EQ(ap->target_objs[0].get(), target);
    for (int i = 0; i < 40 && !r.hero->aimpoint; ++i) r.step();
    ASSERT_EQ(r.hero->aimpoint.get(), ap);
    EXPECT_TRUE(buttons_frozen(r));
    EXPECT_TRUE(overlay_shown(r, "gun_aiming"));
    EXPECT_TRUE(r.B->ignor_crash);
    EXPECT_GT(r.hero->OBJ->culldown, 0.9f) << "no damage while aiming";
    // The ramp is real time: a second to a tenth of the speed.
    const int frames = frames_until(r, [&] { return ap->start_aim_timer >= 1; });
    EXPECT_NEAR(frames, 60, 2);
    // The time scale is 1 - 0.9 * start_aim_timer, so the full ramp leaves 0.1. The filter's
    // cutoff follows it down from 5000 Hz: 5000 * 0.1 = 500.
    EXPECT_NEAR(eng::Time::timeScale(), 0.1f, 1e-5f);
    audio* au = r.g->AUDIO.get();
    EXPECT_TRUE(au->LOWPASS_music.enabled);
    EXPECT_NEAR(au->LOWPASS_music.cutoffHz, 500, 1) << "the music filter follows the time scale";
}

TEST(AimPoint, WithoutATargetOrWhenTheLastDiesBeforeTheHeroArrivesTheMarkerHidesWithoutAiming) {
    for (bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "the target dies" : "no target");
        aim_ride r;
        obj* target = dies ? r.add_target(14) : nullptr;
        // At 12 ahead the hero does not reach the marker in the frames below, so it can only go by
        // hiding itself. With no target the hide request already stands when place returns.
        aim_point* ap = r.place("bomb_aiming", 12);
        EXPECT_EQ(ap->request_hide, !dies);
        r.step(10);
        if (dies) {
            EXPECT_FALSE(ap->request_hide);
            EXPECT_GT(ap->show_timer, 0.1f) << "the marker grows";
            target->life_prop_ID->count = 0;
        }
        const int frames = frames_until(r, [&] { return !ap->gameObject()->activeSelf(); });
        // At 2 a second, 22 frames take off about 0.73. A marker that first grew to 1 and then
        // shrank would need 30 frames for the shrinking alone and fail here.
        EXPECT_LE(frames, dies ? 22 : 2) << "it shrinks from where it stood, at 2 a second";
        EXPECT_EQ(r.hero->aimpoint.get(), nullptr);
        EXPECT_EQ(r.PL->on_scene_aim.get(), nullptr);
        EXPECT_FALSE(buttons_frozen(r));
    }
}

TEST(AimPoint, ThreeBulletsGiveThreeShotsThenTheAttemptClosesAQuarterSecondLaterAndSlowMotionRunsBackInASecond) {
    aim_ride r;
    // A life of 100 outlasts three hits. With a weaker target the aiming could end because nobody
    // is left alive, not because the bullets ran out.
    r.add_target(14, 0, 100);
    aim_point* ap = r.enter("gun_aiming");
    ASSERT_EQ(r.hero->aimpoint.get(), ap);
    ap->bullets_count = ap->max_bullets_count = 3;
    for (int shot = 1; shot <= 3; ++shot) {
        SCOPED_TRACE(shot);
        ASSERT_FLOAT_EQ(ap->end_aim_timer, 0);
        // The three released frames make the next press a new one. After the last shot there is no
        // release, so just the 6 held frames have passed when the end timer is read: 0.49 + 0.2 =
        // 0.69.
        r.press(1, 6);  // a press held for a tenth of a second fires once
        EXPECT_EQ(ap->bullets_count, 3 - shot);
        if (shot < 3) r.step(3);  // released
    }
    // The last shot ended the attempt at 0.49, and it grows on real time from there: the press
    // comes in the camera step, before the aim point's own late step, which already counts the
    // press's frame.
    EXPECT_NEAR(ap->end_aim_timer, 0.49f + 6 * 2.0f / 60, 1e-4f);
    // Nine more frames add 0.3 and reach 0.99, just short of closing; the tenth would pass 1 and
    // is held at exactly 1.
    r.step(9);
    EXPECT_LT(ap->end_aim_timer, 1) << "a quarter second after the shot it has not closed yet";
    r.step(1);
    EXPECT_FLOAT_EQ(ap->end_aim_timer, 1);
    // The run-back: a second of real time, the music filter lifting before the time scale is back.
    const float half = [&] { r.step(30); return eng::Time::timeScale(); }();
    EXPECT_NEAR(half, 1 - 0.9f * ap->start_aim_timer, 1e-5f);
    EXPECT_NEAR(ap->start_aim_timer, 0.5f, 0.03f);
    // Halfway back the time scale is about 0.55, and 1.75 * 0.55 = 0.96 already gives some 4800
    // Hz. The filter is fully open from a scale of about 0.57 on, and min keeps it from going past
    // 5000.
    EXPECT_NEAR(r.g->AUDIO->LOWPASS_music.cutoffHz, 5000 * std::min(1.0f, 1.75f * half), 1) << "the run-back opens the filter early";
    // The count is not held at zero, so code that reads bullets_count during the run-back must
    // cope with negative values.
    EXPECT_LT(ap->bullets_count, -20) << "each run-back frame still counts a bullet off";
    const int frames = frames_until(r, [&] { return !ap->gameObject()->activeSelf(); });
    EXPECT_NEAR(30 + frames, 60, 2);
    EXPECT_EQ(r.hero->aimpoint.get(), nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(r.B->ignor_crash);
    EXPECT_FALSE(buttons_frozen(r));
    EXPECT_FALSE(overlay_shown(r, "gun_aiming"));
    EXPECT_EQ(r.PL->on_scene_aim.get(), nullptr);
}

TEST(AimPoint, AShotThatLeavesNoLivingTargetEndsTheAimingThoughBulletsRemain) {
    aim_ride r;
    // One hit is enough for a life of 0.1, and five bullets make sure the attempt cannot end by
    // running out.
    obj* target = r.add_target(14, 0, 0.1f);
    aim_point* ap = r.enter("gun_aiming");
    ap->bullets_count = ap->max_bullets_count = 5;
    // The press comes while the swinging pointer is on the target.
    for (int i = 0; i < 600 && !r.hero->gun_aimed; ++i) r.step();
    r.press(1);
    EXPECT_LE(life(target), 0);
    EXPECT_EQ(ap->bullets_count, 4);
    EXPECT_NEAR(ap->end_aim_timer, 0.49f + 2.0f / 60, 1e-5f) << "ended at 0.49, and the press's frame counted";
    const int frames = frames_until(r, [&] { return !ap->gameObject()->activeSelf(); });
    // From 0.523 the end timer needs 15 more frames at 2 a second to reach 1, and the run-back
    // then takes a second, or 60 frames.
    EXPECT_NEAR(frames, 16 + 60, 3) << "closed, then the run-back";
}

TEST(AimPoint, WhileTimeStandsStillTheSlowMotionRampHoldsAndTheAttemptEndRunsOn) {
    aim_ride r;
    r.add_target(14);
    // place is used here because enter would return only with the ramp complete. Twenty frames
    // after the trigger it stands near a third, so a ramp that wrongly moved on would show.
    aim_point* ap = r.place("gun_aiming", 2);
    for (int i = 0; i < 40 && !r.hero->aimpoint; ++i) r.step();
    r.step(20);
    const float ramp = ap->start_aim_timer;
    ASSERT_GT(ramp, 0.2f);
    ASSERT_LT(ramp, 0.5f);
    ap->bullets_count = 1;
    // Any value above 0 marks an attempt that is ending. From 0.49 it takes 16 frames at 2 a
    // second to reach 1, so the 20 frozen frames are enough if the timer runs on real time.
    ap->end_aim_timer = 0.49f;
    for (int i = 0; i < 20; ++i) {
        // The zero is written again before each step, so a time scale set during the previous step
        // cannot let the game move.
        eng::Time::setTimeScale(0);  // a frozen tutorial message holds the game
        r.step();
    }
    EXPECT_FLOAT_EQ(ap->start_aim_timer, ramp);
    EXPECT_FLOAT_EQ(ap->end_aim_timer, 1);
    EXPECT_EQ(r.hero->aimpoint.get(), ap) << "the run-back waits for time to move";
    // The time scale is static state, so the freeze is lifted before the test ends.
    eng::Time::setTimeScale(1);
}

TEST(AimPoint, UnderTheAlternativeFireTheGunPointLeavesTheTimeScaleAndGivesOneHitCooldownInstead) {
    struct row {
        const char* kind;
        bool alternative;  // the switch is the gun's only
    };
    for (const row& c : {row{"gun_aiming", true}, row{"bomb_aiming", false}}) {
        SCOPED_TRACE(c.kind);
        aim_ride r;
        r.g->DBG->altfire = true;
        r.add_target(14);
        aim_point* ap = r.place(c.kind, 2);
        EXPECT_EQ(ap->altfire(), c.alternative);
        for (int i = 0; i < 40 && !r.hero->aimpoint; ++i) r.step();
        ASSERT_EQ(r.hero->aimpoint.get(), ap);
        // Crashes are ignored only where the aiming slows time. Under the alternative fire the
        // hero rides on at full speed and can still crash.
        EXPECT_EQ(r.B->ignor_crash, !c.alternative);
        EXPECT_GT(r.hero->OBJ->culldown, 0.9f);
        r.step(40);
        EXPECT_EQ(eng::Time::timeScale() == 1, c.alternative);
        // Forty frames after the trigger a cool-down given once has run below 0.9, while the
        // slow-motion aiming still holds it at 0.9 or more.
        EXPECT_EQ(r.hero->OBJ->culldown < 0.9f, c.alternative) << "one cool-down at the trigger, not one each frame";
        r.g->DBG->altfire = false;
    }
}

TEST(AimPoint, ABombPointWithTwoAttemptsOpensASecondWithoutABombInHand) {
    aim_ride r;
    r.add_target(14);
    aim_point* bomb_point = r.point("bomb_aiming");
    // The maximum is set before riding in because the trigger fills the bullets from it: two at
    // the start, one left after the first throw.
    bomb_point->max_bullets_count = 2;
    aim_point* ap = r.enter("bomb_aiming");
    ASSERT_NE(r.hero->BOMB.get(), nullptr) << "the bomb taken at the trigger";
    EXPECT_EQ(r.hero->BOMB->transform()->parent(), r.hero->rh_item.get());
    r.press(1);
    ASSERT_NEAR(ap->end_aim_timer, 0.49f + 2.0f / 60, 1e-5f);
    // The end timer going back to 0 is the sign of a new attempt. From 0.523 it needs about 15
    // frames to close, well inside the limit of 30.
    frames_until(r, [&] { return ap->end_aim_timer == 0; }, 30);
    EXPECT_FLOAT_EQ(ap->end_aim_timer, 0) << "a second attempt";
    EXPECT_EQ(ap->bullets_count, 1);
    // The new attempt can open while the thrown bomb is still in the hero's hand, so the test
    // waits for him to let go before pressing again.
    for (int i = 0; i < 120 && r.hero->BOMB; ++i) r.step();
    EXPECT_EQ(r.hero->BOMB.get(), nullptr) << "the only bomb went with the first throw";
    EXPECT_EQ(r.hero->aimpoint.get(), ap);
    r.press(1);
    EXPECT_NEAR(ap->end_aim_timer, 0.49f + 2.0f / 60, 1e-5f) << "a press ends it, throwing nothing";
    frames_until(r, [&] { return !ap->gameObject()->activeSelf(); });
    EXPECT_FALSE(ap->gameObject()->activeSelf());
    EXPECT_EQ(r.hero->aimpoint.get(), nullptr);
}

TEST(AimPoint, AutoplayResolvesTheGunAndBombPointsAtOnce) {
    struct row {
        const char* kind;
        float first, second;  // the targets' lives afterwards, from 3
    };
    // The gun point takes one life from each target, 3 to 2, whereas the bomb point hits only the
    // first, which is both the nearer and the earlier added.
    for (const row& c : {row{"gun_aiming", 2, 2}, row{"bomb_aiming", 2, 3}}) {
        SCOPED_TRACE(c.kind);
        aim_ride r;
        r.g->DBG->autoplay = true;
        obj* a = r.add_target(10, 1);
        obj* b = r.add_target(12, -1);
        aim_point* ap = r.point(c.kind);
        ap->transform()->setPosition(r.bike_pos() + Vec3{20, 0, 0});
        // Switching the marker on resolves it within this call: no step follows before the checks,
        // and at 20 ahead the hero is nowhere near riding through it. Autoplay therefore has to be
        // on beforehand.
        ap->gameObject()->setActive(true);
        EXPECT_FALSE(ap->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(life(a), c.first);
        EXPECT_FLOAT_EQ(life(b), c.second);
        EXPECT_EQ(r.PL->on_scene_aim.get(), nullptr);
        EXPECT_EQ(r.hero->aimpoint.get(), nullptr);
        r.g->DBG->autoplay = false;
    }
}

TEST(AimPoint, AutoplayCapturesTheTargetsBikeAtOnce) {
    aim_ride r;
    eng::GameObject* copy = r.world.instantiate(r.content.findTemplate("biker_nomad"));
    copy->transform()->setPosition(r.bike_pos() + Vec3{8, 0, 0});
    biker* enemy = copy->getComponent<biker>();
    enemy->BIKE_prefab = r.content.findTemplate("bike_dune");
    enemy->OBJ->ene = true;
    // The rider gets his bike from BIKE_prefab while the world steps, so there is nothing to
    // capture until these frames have run.
    r.step(2);
    bike* taken = enemy->BIKE.get();
    ASSERT_NE(taken, nullptr);
    // The hero's bike is remembered before the capture, since the swap below gives it to the other
    // rider.
    bike* own = r.B;
    task_combat* combat = new task_combat();
    // active_task takes the task over, so combat may be read only until the reset at the end of
    // the test.
    r.g->TASK->active_task.reset(combat);
    r.g->DBG->autoplay = true;
    aim_point* ap = r.point("jump_aiming");
    ap->transform()->setPosition(r.bike_pos() + Vec3{20, 0, 0});
    ap->gameObject()->setActive(true);
    EXPECT_EQ(r.hero->BIKE.get(), taken);
    EXPECT_EQ(taken->BIKER.get(), r.hero);
    EXPECT_EQ(own->BIKER.get(), enemy) << "the knocked-off rider gets the hero's bike";
    EXPECT_FLOAT_EQ(enemy->OBJ->life_prop_ID->count, 0);
    ASSERT_EQ(combat->catched_bikes.size(), 1u);
    EXPECT_EQ(combat->catched_bikes[0], taken->gameObject()->name);
    EXPECT_EQ(r.hero->try2capture.get(), nullptr);
    EXPECT_TRUE(r.hero->ANIM->isPlaying("capture_bike"));
    r.g->DBG->autoplay = false;
    r.g->TASK->active_task.reset();
}

TEST(AimPoint, ACrashMidAimingEndsItCleanly) {
    aim_ride r;
    aim_point* ap = r.enter("bomb_aiming");
    ASSERT_EQ(r.hero->aimpoint.get(), ap);
    ASSERT_TRUE(buttons_frozen(r));
    // No step follows the crash, so everything below has to be undone inside this call. The time
    // scale jumps from slow motion straight to 1 without the second-long run-back.
    r.B->KILL(true);
    EXPECT_FALSE(ap->gameObject()->activeSelf());
    EXPECT_EQ(r.hero->aimpoint.get(), nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(buttons_frozen(r)) << "the hero's control is not left frozen";
    EXPECT_FALSE(overlay_shown(r, "bomb_aiming"));
    EXPECT_FALSE(r.g->AUDIO->LOWPASS_music.enabled);
    EXPECT_EQ(r.PL->on_scene_aim.get(), nullptr);
}

TEST(AimPoint, ClearingAroundTheMarkerHidesTheRoadObstaclesFromFiveBehindToThreeAhead) {
    aim_ride r;
    aim_point* ap = r.point("gun_aiming");
    const float x = r.bike_pos().x + 30;
    ap->transform()->setPosition({x, 0, 0});
    pool_controller* pool = r.g->POOL.get();
    struct row {
        const char* ring;
        float dx;
        bool cleared;
    };
    // Both ends of the range count: -5 and 3 are cleared, -5.5 and 3.5 stay. The obstacles stand
    // at z 2 and the marker at z 0, so being beside it does not spare them.
    const row rows[] = {{"rb_cone", -5, true}, {"rb_sign", 3, true}, {"rb_stop", 0, true},
                        {"rb_dirt_tramplin", 1, true}, {"rb_cone", -5.5f, false}, {"rb_sign", 3.5f, false}};
    std::vector<eng::GameObject*> copies;
    for (const row& c : rows) {
        eng::GameObject* go = pool->get(c.ring);
        ASSERT_NE(go, nullptr) << c.ring;
        go->transform()->setPosition({x + c.dx, 0, 2});
        go->setActive(true);
        // The copies keep the order of rows for the comparison below. Cones and signs appear twice
        // with opposite results, so the pool must hand out a separate copy each time.
        copies.push_back(go);
    }
    ap->clear_roadpool_around();
    for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(!copies[i]->activeSelf(), rows[i].cleared) << rows[i].ring << " at " << rows[i].dx;
}
