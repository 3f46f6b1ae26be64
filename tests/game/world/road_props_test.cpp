// Road props and markers: the pass-by sound arming, the alert marker's aiming point, the tribune
// crowd's standing and cheering, and the road-obstacle registry.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/core/soundUnit.h"
#include "game/world/allert_marker.h"
#include "game/world/obj.h"
#include "game/world/road_obsts_marker.h"
#include "game/world/road_props.h"
#include "tests/game/world/road_world.h"

namespace {

using eng::Vec3;

// Playing is observed through monitor, which goes from true to false when the sound is triggered;
// the sound itself is not examined.
TEST(PassBy, PlaysOncePerApproachAndReArmsOnlyOutOfItsBand) {
    road_testing::road_world w;
    soundUnit su;
    su.name = "pass";
    eng::GameObject* go = w.t.world().createObject("post");
    go->transform()->setPosition({103.4f, 0, 0});
    auto* pb = go->addComponent<pass_by>();
    pb->SU = &su;
    // The first step lets the component start, so the armed state is checked before the hero comes
    // near.
    w.t.step();
    ASSERT_TRUE(pb->monitor) << "armed when the scene starts";
    // The post's distance ahead of the hero, and whether the component is armed afterwards.
    const struct {
        float ahead;
        bool armed;
    } walk[] = {{3.4f, false},  // in range: plays and disarms
                {4.9f, false}, {6.2f, false}, {3.4f, false},  // still in the band: silent
                {6.3f, true},                                 // beyond 6.25: armed again
                {3.4f, false},                                // plays a second time
                {0.8f, false}, {0.7f, true},                  // less than 0.75 ahead re-arms too
                {-2.0f, true}};                               // behind the hero: stays armed
    // The rows depend on their order, as each starts from the state the previous one left. At 4.9
    // ahead the marker is silent only because 3.4 disarmed it, and the second 3.4 plays only after
    // 6.3 armed it.
    for (const auto& s : walk) {
        w.hero_at(103.4f - s.ahead);
        w.t.step();
        EXPECT_EQ(pb->monitor, s.armed) << s.ahead << " ahead";
    }
    // Out of line (more than 1.5 across) it never plays.
    w.hero_at(103.4f - 3.4f)->transform()->setPosition({100, 0, 2});
    // Arming by hand leaves the sideways distance as the only thing that can stop the sound: the
    // hero is again 3.4 behind the post, where it played before, but 2 across.
    pb->monitor = true;
    w.t.step();
    EXPECT_TRUE(pb->monitor);
}

TEST(AlertMarker, WithoutSourceItAnswersItsOwnPositionForGood) {
    road_testing::road_world w;
    eng::GameObject* go = w.t.world().createObject("threat");
    go->transform()->setPosition({7, 1, 2});
    auto* m = go->addComponent<allert_marker>();
    w.t.step();
    // This call comes before a source is given, so the marker settles on itself. Once
    // self_aiming_point is set, later answers no longer depend on OBJ.
    EXPECT_EQ(m->aiming_point(), (Vec3{7, 1, 2}));
    EXPECT_TRUE(m->self_aiming_point);
    eng::GameObject* src = w.t.world().createObject("source");
    // Made inactive before obj is added, so the component is attached without being enabled.
    src->setActive(false);
    src->transform()->setPosition({50, 0, 0});
    m->OBJ = src->addComponent<obj>();
    EXPECT_EQ(m->aiming_point(), (Vec3{7, 1, 2})) << "an OBJ set later changes nothing";
    ASSERT_FALSE(w.PL->allert_markers.empty());
    // No other marker exists in this world, so an empty list shows that disabling removed this
    // one.
    go->setActive(false);
    EXPECT_TRUE(w.PL->allert_markers.empty());
}

TEST(TribuneCrowd, StandsWhenEnabledCheersOnCrowdJumpAndStandsAgainNextTime) {
    road_testing::road_world w;
    eng::GameObject* host = w.t.world().createObject("tribune");
    // The tribune stays inactive while its stand, curve and jumpers are filled in, because
    // enabling it already uses them.
    host->setActive(false);
    auto* tc = host->addComponent<tribune_crowd_controller>();
    eng::GameObject* stand = w.t.world().createObject("stand");
    stand->transform()->setParent(host->transform(), false);
    tc->crowd_standGO = stand;
    // The curve returns its own input from 0 to 2, so a jumper's height can be compared directly
    // with its timer.
    tc->jumpAC = eng::AnimationCurve::linear(0, 0, 2, 2);
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* j = w.t.world().createObject("jumper" + std::to_string(i));
        j->transform()->setParent(host->transform(), false);
        tc->crowd_jumpers.push_back({j, j->transform(), 0});
    }
    // The second ride starts from what the cheering left, a hidden stand and visible jumpers, so
    // it checks that enabling resets both.
    for (int ride = 0; ride < 2; ++ride) {
        host->setActive(true);
        EXPECT_TRUE(stand->activeSelf()) << ride;
        for (auto& j : tc->crowd_jumpers) {
            EXPECT_FALSE(j.GO->activeSelf()) << ride;
            EXPECT_GE(j.timer, 1.0f);
            EXPECT_LE(j.timer, 1.35f);
        }
        w.t.step(5);
        EXPECT_FALSE(tc->crowd_jumpers[0].GO->activeSelf()) << "quiet until the cheering";
        tc->crowd_jump();
        EXPECT_FALSE(stand->activeSelf());
        // Timers start between 1 and 1.35, so a step of 0.1 keeps them inside the curve's range of
        // 0 to 2.
        w.t.step(1, 0.1f);
        for (auto& j : tc->crowd_jumpers) {
            EXPECT_TRUE(j.GO->activeSelf());
            EXPECT_NEAR(j.TR->localPosition().y, j.timer, 1e-5) << "height from the curve at the timer";
        }
        host->setActive(false);
    }
}

TEST(CutsceneLights, BlinkAtRealTimePaceInSlowMotion) {
    road_testing::road_world w;
    eng::GameObject* go = w.t.world().createObject("lamp");
    go->transform()->setLocalPosition({0.2f, 0, 0});
    auto* l = go->addComponent<cutscene_lights>();
    w.t.step();
    // The physics step follows the time scale; the lights advance by the step in real seconds.
    eng::Time::setTimeScale(0.5f);
    // At half speed a fixed step of 0.01 lasts 0.01 / 0.5 = 0.02 real seconds. Four steps at a
    // rate of 10 per second move the phase by 0.8; using the scaled step would give 0.4.
    eng::Time::setFixedDeltaTime(0.01f);
    const float before = l->phase;
    w.t.step(4);
    // The time scale is static and outlives this world, so it is put back before the check.
    eng::Time::setTimeScale(1);
    EXPECT_NEAR(l->phase - before, 4 * 10 * 0.02f, 1e-4f);
}

TEST(RoadObstacles, AMarkerIsListedOnceWhileEnabled) {
    road_testing::road_world w;
    eng::GameObject* go = w.t.world().createObject("barrier");
    go->addComponent<road_obsts_marker>();
    ASSERT_EQ(w.PL->road_obsts.size(), 1u);
    EXPECT_EQ(w.PL->road_obsts[0].get(), go->transform());
    go->setActive(false);
    // Switching off and on again must leave one entry, not two, so the marker has to leave the
    // list when disabled.
    go->setActive(true);
    EXPECT_EQ(w.PL->road_obsts.size(), 1u);
    go->setActive(false);
    EXPECT_TRUE(w.PL->road_obsts.empty());
    go->setActive(true);
    w.t.world().destroy(go);
    // The step lets the destruction be carried out before the list is read, so no entry for the
    // destroyed object may remain.
    w.t.step();
    EXPECT_TRUE(w.PL->road_obsts.empty());
}

}  // namespace
