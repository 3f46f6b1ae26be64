// Knockable debris on the ride: touched within its activation range it pushes off as a body,
// spins the bike out or hurts the rider while it still stands, launches a bike ready to jump off
// a ramp, shakes the camera outside the hit cooldown, and shrinks away once no bike is near;
// blasts push it harder at the edge of their range; a body's hit sound plays when it lands.
#include <gtest/gtest.h>

#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/story/player_achives_controller.h"
#include "game/world/obj.h"
#include "game/world/phys_garbage.h"
#include "game/world/phys_hit_sound.h"
#include "game/core/soundUnit.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// Adds debris to the ride at a chosen offset from the bike. The tests call touch() to run one
// debris update without stepping the world, so the offset they chose is still exact when the range
// is checked.
struct debris_ride : ride_world {
    // A debris object at the bike's position + offset; with a body unless body is false.
    phys_garbage* debris(eng::Vec3 offset, bool body = true) {
        eng::GameObject* go = world.createObject("rb_test");
        // Built while inactive, so the collider, layer, body and reset_angle are all in place when
        // setActive(true) runs the enable step, which makes the body kinematic.
        go->setActive(false);
        go->transform()->setPosition(bike_pos() + offset);
        go->addComponent<eng::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        go->setLayer(9);
        phys_garbage* g = go->addComponent<phys_garbage>();
        if (body) {
            g->RB = go->addComponent<eng::Rigidbody>();
            g->RB->setMaxAngularVelocity(20);
        }
        g->reset_angle = false;
        go->setActive(true);
        g->TR = go->transform();
        return g;
    }
    // The object's own frame step, at once (the bike does not move in between).
    void touch(phys_garbage* g) { g->update(); }
};

}  // namespace

TEST(PhysGarbage, ABikeNearerThanTheActivationRangeKnocksItOff) {
    struct Case {
        eng::Vec3 offset;
        bool touched;
    };
    // The range is 0.6 and the limit itself is outside: 0.59 is touched whether ahead or behind,
    // 0.6 is not, and neither is a piece 0.61 straight above.
    const Case cases[] = {{{0.59f, 0, 0}, true}, {{0.6f, 0, 0}, false}, {{0, 0, -0.59f}, true}, {{0, 0.61f, 0}, false}};
    debris_ride r;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << " " << c.offset.y << " " << c.offset.z);
        phys_garbage* g = r.debris(c.offset);
        ASSERT_TRUE(g->RB->isKinematic()) << "standing while intact";
        r.touch(g);
        EXPECT_EQ(!g->RB->isKinematic(), c.touched);
        // Life stays 0 while the object stands and is drawn only when it is knocked, so life above
        // 0 tells the two states apart just as the kinematic flag does.
        EXPECT_EQ(g->life > 0, c.touched);
        if (c.touched) {
            // Its life is drawn from 1 to 1.5, and the same step already shrinks it by one frame's
            // 1.5 per second.
            EXPECT_GE(g->life, 1.0f - 1.5f * eng::Time::unscaledDeltaTime() - 1e-5f);
            EXPECT_LE(g->life, 1.5f);
        }
        // Removed before the next case, so a single piece of debris is near the bike at a time.
        r.world.destroy(g->gameObject());
    }
}

TEST(PhysGarbage, AStandingObjectPushesSpinsOutAndHurtsOnceAKnockedOneNoMore) {
    debris_ride r;
    // The distance is the root of 0.09 + 0.04, about 0.36, well inside the 0.6 range.
    phys_garbage* g = r.debris({0.3f, 0, 0.2f});
    g->set_uncontol_bike = true;
    g->set_uncontol_bike_timer = 0.8f;
    g->substruct_life = -1;
    const float life_before = r.hero->OBJ->life_prop_ID->count;
    r.touch(g);
    const eng::Vec3 d = g->transform()->position() - r.B->transform()->position();
    EXPECT_FALSE(g->RB->isKinematic());
    const eng::Vec3 v = g->RB->velocity();
    // The push has speed 5: 1.5 x 5 = 7.5 forward, 0.35 x 5 = 1.75 up, and sideways the offset
    // from the bike, 0.2 x 5 = 1.
    EXPECT_NEAR(v.x, 1.5f * 5, 1e-3f);
    EXPECT_NEAR(v.y, 0.35f * 5, 1e-3f);
    EXPECT_NEAR(v.z, d.z * 5, 1e-3f);
    EXPECT_FLOAT_EQ(r.B->uncontrol_timer, 0.8f);
    EXPECT_FLOAT_EQ(r.hero->OBJ->life_prop_ID->count, life_before - 1);

    // Touched again while it flies: no second spin-out, damage or push.
    r.B->uncontrol_timer = 0;
    // The first touch started the hit cooldown, which would refuse damage by itself. With it
    // cleared, only the knocked state of the debris can keep the life unchanged.
    r.hero->OBJ->culldown = 0;
    r.touch(g);
    EXPECT_FLOAT_EQ(r.B->uncontrol_timer, 0);
    EXPECT_FLOAT_EQ(r.hero->OBJ->life_prop_ID->count, life_before - 1);
    EXPECT_NEAR(g->RB->velocity().x, v.x, 1e-3f);
}

// A launch needs both a jumpable object and a bike that is ready to jump. If the bike is not
// ready, the same object gives the full push and the spin-out of plain debris.
TEST(PhysGarbage, ARampLaunchesABikeReadyToJumpAndIsOrdinaryDebrisOtherwise) {
    debris_ride r;
    r.PL->PAC->jump_lander = 0;
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "ready to jump" : "not ready");
        r.B->back_wheel_hold = ready ? 0.5f : 0;
        ASSERT_EQ(r.B->ready_for_jump(), ready);
        // The bike is shared by both rounds, so its upward speed and spin-out timer are cleared,
        // or the first round's launch would show in the second.
        r.B->OBJ->veloc.y = 0;
        r.B->uncontrol_timer = 0;
        phys_garbage* g = r.debris({0.3f, 0, 0});
        g->jumpable = true;
        g->set_uncontol_bike = true;
        r.touch(g);
        EXPECT_FLOAT_EQ(r.B->OBJ->veloc.y, ready ? 7.5f : 0.0f);
        // Ready, the ramp leaves at 1.5 x 5 x 0.5 = 3.75; not ready, at the full 7.5.
        EXPECT_NEAR(g->RB->velocity().x, ready ? 1.5f * 5 * 0.5f : 1.5f * 5, 1e-3f) << "a ramp flies off at half the push";
        EXPECT_EQ(r.B->uncontrol_timer > 0, !ready) << "only ordinary debris spins the bike out";
        r.world.destroy(g->gameObject());
    }
    // A knocked ramp still launches.
    r.B->back_wheel_hold = 0.5f;
    phys_garbage* g = r.debris({0.3f, 0, 0});
    g->jumpable = true;
    // Making the body dynamic by hand puts the ramp in the knocked state without a touch. Plain
    // debris in that state does nothing to the bike, but the launch must still happen.
    g->RB->setKinematic(false);
    g->RB->setVelocity({3, 0, 0});
    r.B->OBJ->veloc.y = 0;
    r.touch(g);
    EXPECT_FLOAT_EQ(r.B->OBJ->veloc.y, 7.5f);
}

// The shake needs the hero's hit cooldown at 0 and the time scale at 1. Each case sets both,
// clears the previous shake and uses fresh debris.
TEST(PhysGarbage, ShakesTheCameraOnlyOutsideTheHitCooldownAtNormalSpeed) {
    struct Case {
        const char* what;
        float culldown;
        float time_scale;
        bool ramp;
        float shake;
    };
    const Case cases[] = {
        {"a plain touch", 0, 1, false, 0.5f},
        {"a ramp gives half", 0, 1, true, 0.25f},
        {"in hit cooldown", 0.5f, 1, false, 0},
        {"in slow motion", 0, 0.5f, false, 0},
    };
    debris_ride r;
    cam* C = r.g->camS.get();
    ASSERT_NE(C, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.hero->OBJ->culldown = c.culldown;
        eng::Time::setTimeScale(c.time_scale);
        r.B->back_wheel_hold = c.ramp ? 0.5f : 0;
        C->cam_shake = 0;
        // Created without a body: the shake must work for debris that has no Rigidbody to push.
        phys_garbage* g = r.debris({0.3f, 0, 0}, false);
        g->jumpable = c.ramp;
        r.touch(g);
        EXPECT_FLOAT_EQ(C->cam_shake, c.shake);
        r.world.destroy(g->gameObject());
    }
    // The time scale is set through a static call and the last case leaves it at 0.5, so it is put
    // back before other tests run.
    eng::Time::setTimeScale(1);
}

TEST(PhysGarbage, ShrinksOnlyOnceNoBikeIsNearThenGoesBack) {
    debris_ride r;
    phys_garbage* g = r.debris({0.2f, 0, 0}, false);
    // Kept under the bike for 2 s: the shrink time is given again each frame (and its frame's
    // share taken off at once).
    for (int i = 0; i < 120; ++i) {
        g->transform()->setPosition(r.bike_pos() + eng::Vec3{0.2f, 0, 0});
        r.step();
        // Touching sets at least 1 of life and the same frame takes off 1.5 / 60 = 0.025, so 0.975
        // is the lowest value possible while the bike stays near.
        ASSERT_GE(g->life, 1.0f - 1.5f / 60) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(g->transform()->localScale().x, 1.0f) << "full size while the shrink time is long";
    const float life = g->life;
    // 50 above the bike is far outside the 0.6 range, so from here on nothing renews the life and
    // it only runs down.
    g->transform()->setPosition(r.bike_pos() + eng::Vec3{0, 50, 0});
    int frames = 0;
    float last_scale = 1;
    // Life is at most 1.5, which lasts 60 frames; the limit of 200 only ends the loop if the
    // object never switches itself off.
    while (g->gameObject()->activeSelf() && frames < 200) {
        r.step();
        ++frames;
        EXPECT_LE(g->transform()->localScale().x, last_scale + 1e-6f);
        last_scale = g->transform()->localScale().x;
    }
    // The object is switched off, not destroyed, so it can still be read here and be enabled again
    // later.
    EXPECT_FALSE(g->gameObject()->activeSelf());
    // A life of 1.2, for example, lasts 1.2 / 1.5 = 0.8 s, or 48 frames.
    EXPECT_NEAR(frames, life / 1.5f * 60, 1.5f) << "1.5 of life per real second";
    EXPECT_NEAR(last_scale, 0, 1e-3f);
}

TEST(PhysGarbage, ABlastPushesFromItsCentreHarderTowardItsEdge) {
    struct Case {
        float distance;
        bool dynamic_before;
        bool kinematic_only;
        float factor;  // 0: no push
    };
    const Case cases[] = {
        {4.999f, false, false, 0.65f + 0.35f * 4.999f / 5},
        {0.01f, false, false, 0.65f + 0.35f * 0.01f / 5},
        {5.0f, false, false, 0},
        {2.5f, true, true, 0},
        {2.5f, true, false, 0.825f},
    };
    debris_ride r;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.kinematic_only ? " kinematic only" : ""));
        // Placed 40 above the bike, so the blast is the only thing that can knock it.
        phys_garbage* g = r.debris({0, 40, 0});
        if (c.dynamic_before) {
            g->RB->setKinematic(false);
            // The already dynamic cases separate the two modes: with kinematic_only such a body is
            // left alone, without it the body is pushed like a standing one.
            g->RB->setUseGravity(false);
        }
        // The blast centre lies on the -x side, so a push away from it shows as positive x
        // velocity.
        const eng::Vec3 at = g->transform()->position() - eng::Vec3{c.distance, 0, 0};
        g->hit_in_range(at, 5, c.kinematic_only);
        EXPECT_NEAR(g->RB->velocity().x, 5 * c.factor, 1e-3f);
        EXPECT_NEAR(g->RB->velocity().y, c.factor > 0 ? 0.35f * 5 * c.factor : 0, 1e-3f);
        EXPECT_EQ(g->life > 0, c.factor > 0);
        r.world.destroy(g->gameObject());
    }
}

TEST(PhysGarbage, EnablingFromThePoolRestoresAStandingFullSizeObjectAndRegistersIt) {
    debris_ride r;
    phys_garbage* g = r.debris({0.3f, 0, 0});
    // Set after debris() has already enabled the object once, so the random turn comes with the
    // second enable below.
    g->reset_angle = true;
    // The touch and the smaller scale leave a used object: dynamic body, life above 0, a fifth of
    // full size. Enabling must undo all of it, because the pool hands out the same object again.
    r.touch(g);
    g->transform()->setLocalScale({0.2f, 0.2f, 0.2f});
    g->gameObject()->setActive(false);
    const auto listed = [&] {
        for (const auto& ref : r.PL->phys_garbages)
            if (ref.get() == g) return true;
        return false;
    };
    EXPECT_FALSE(listed());
    g->gameObject()->setActive(true);
    EXPECT_TRUE(listed());
    EXPECT_TRUE(g->RB->isKinematic());
    EXPECT_FLOAT_EQ(g->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(g->life, 0);
    const eng::Vec3 e = g->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    // Euler angles are read as 0 to 360, so a turn of -10 comes back as 350; it is brought back to
    // -10 before the limit is checked.
    const float yaw = e.y > 180 ? e.y - 360 : e.y;
    EXPECT_LE(std::fabs(yaw), 10.001f);

    // The pool's blast push reaches every registered object.
    g->gameObject()->transform()->setPosition(r.bike_pos() + eng::Vec3{0, 30, 0});
    r.g->POOL->shake_garbage(g->transform()->position() - eng::Vec3{1, 0, 0}, 8);
    EXPECT_FALSE(g->RB->isKinematic());
    EXPECT_GT(g->RB->velocity().x, 0);
}

TEST(PhysHitSound, PlaysWhenTheBodysVelocityJumpsNotWhileItFalls) {
    debris_ride r;
    soundUnit* unit = r.content.asset<soundUnit>("garbage_cone_hit");
    ASSERT_NE(unit, nullptr);
    // A crate dropped from 3 m onto a slab far above the road.
    const eng::Vec3 at = r.bike_pos() + eng::Vec3{0, 40, 0};
    eng::GameObject* slab = r.world.createObject("slab");
    slab->transform()->setPosition(at);
    slab->addComponent<eng::BoxCollider>()->size = {4, 0.2f, 4};
    eng::GameObject* crate = r.world.createObject("crate");
    crate->setActive(false);
    crate->transform()->setPosition(at + eng::Vec3{0, 3, 0});
    // The slab top is 0.1 above its centre and the crate reaches 0.2 below its own, so the fall is
    // 3 - 0.3 = 2.7 m, about 44 frames.
    crate->addComponent<eng::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    auto* s = crate->addComponent<phys_hit_sound>();
    s->RB = crate->addComponent<eng::Rigidbody>();
    // Gravity changes the speed by only about 0.16 per frame, far under this threshold, while the
    // landing stops some 7 m/s almost at once.
    s->tresshold = 2;
    s->hit_sound = unit;
    crate->setActive(true);
    // The unit is a shared content asset, so its time is cleared first; a TIME above 0 in the loop
    // then means that this crate played it.
    unit->reset_time();
    int frame_of_sound = -1, landed = -1;
    for (int i = 0; i < 90 && frame_of_sound < 0; ++i) {
        r.step();
        // The first frames are skipped because the crate is still slower than 1 m/s after six
        // steps and would pass for landed.
        if (landed < 0 && s->RB->velocity().y > -1 && i > 5) landed = i;
        if (unit->TIME > 0) frame_of_sound = i;
    }
    ASSERT_GE(frame_of_sound, 0) << "the landing is heard";
    EXPECT_GT(frame_of_sound, 30) << "not while it falls (about 0.75 s)";
    EXPECT_LE(std::abs(frame_of_sound - landed), 1);
}
