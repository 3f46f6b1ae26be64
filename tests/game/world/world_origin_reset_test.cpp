// The world-origin reset: when it runs, the offset it takes, what it moves and what it leaves.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/world/coin.h"
#include "game/world/xpos_reset.h"
#include "tests/game/world/road_world.h"

namespace {

using road_testing::road_world;

// Restores the time scale a case changed.
struct time_scale_guard {
    // Read when the guard is made, so the guard has to stand before the first setTimeScale of its
    // scope.
    float saved = eng::Time::timeScale();
    ~time_scale_guard() { eng::Time::setTimeScale(saved); }
};

// The parent is set before the position, so the marker ends at `at` whichever parent it gets.
eng::GameObject* marker(road_world& w, const char* name, eng::Vec3 at, eng::Transform* parent = nullptr) {
    eng::GameObject* go = w.t.world().createObject(name);
    if (parent) go->transform()->setParent(parent, false);
    go->transform()->setPosition(at);
    go->addComponent<xpos_reset>();
    return go;
}

TEST(WorldOriginReset, RunsOncePastOneHundredAtFullSpeedWithoutDelayAndRoundsTheOffset) {
    struct Case {
        const char* what;
        float hero_x;
        float time_scale;
        float delay;
        bool hero;
        float offset;  // 0: no reset
    };
    // The offset is the hero's x with its fraction dropped: 257.8 gives 257 and leaves the hero at
    // 0.8. The mark itself is excluded, so exactly 100 resets nothing; the cases after it are well
    // past the mark and each break one other condition.
    for (Case c : {Case{"just past 100", 100.3f, 1, 0, true, 100}, Case{"past 101", 101.02f, 1, 0, true, 101},
                   Case{"far ahead", 257.8f, 1, 0, true, 257}, Case{"at 100 exactly", 100, 1, 0, true, 0},
                   Case{"slow motion", 150, 0.5f, 0, true, 0}, Case{"hit-stop", 150, 0, 0, true, 0},
                   Case{"postponed", 150, 1, 1.75f, true, 0}, Case{"no hero", 150, 1, 0, false, 0}}) {
        // Declared before the world and so destroyed after it: the world is torn down under the
        // case's own time scale.
        time_scale_guard guard;
        road_world w;
        if (c.hero) w.hero_at(c.hero_x)->gameObject()->addComponent<xpos_reset>();
        eng::Time::setTimeScale(c.time_scale);
        w.B->xpos_delay = c.delay;
        const eng::Vec3 first = w.B->spline_points.front();
        const eng::Vec3 end = w.B->road_pos;
        w.B->check_xpos_reset();
        // Without a reset the field still holds 100, which is also the offset taken at 100.3, so
        // the road positions below are what tells those two outcomes apart.
        EXPECT_EQ(w.B->xoffset_max, c.offset ? c.offset : 100.0f) << c.what;
        EXPECT_EQ(w.B->spline_points.front().x, first.x - c.offset) << c.what;
        EXPECT_EQ(w.B->road_pos.x, end.x - c.offset) << c.what;
        if (c.hero && c.offset) {
            const float x = w.PL->bikerS->transform()->position().x;
            EXPECT_NEAR(x, c.hero_x - c.offset, 1e-4f) << c.what;
            EXPECT_GT(x, 0.0f) << c.what;
            // A whole-number offset leaves just the fraction, 0.3, 0.02 or 0.8 in these cases, so
            // the hero lands just past zero and not behind it.
            EXPECT_LE(x, 1.01f) << c.what;
        }
    }
}

TEST(WorldOriginReset, APostponementWaitsItsScaledSecondsFarBeyondTheMark) {
    road_world w;
    w.hero_at(400)->gameObject()->addComponent<xpos_reset>();
    w.B->set_xpos_delay(1.75f);
    w.t.step(100, 1.0f / 60.0f);  // 1.67 s: the road builder's step runs the check each frame
    EXPECT_EQ(w.PL->bikerS->transform()->position().x, 400) << "still waiting";
    // 106 steps of 1/60 s make about 1.77 s, just over the 1.75 s wait, so the reset falls within
    // these six frames.
    w.t.step(6, 1.0f / 60.0f);
    EXPECT_LT(w.PL->bikerS->transform()->position().x, 2.0f) << "moved once the wait ran out";
}

TEST(WorldOriginReset, MovesTheRoadRecordsAndOnlyTopLevelPooledOrPlayerMarkers) {
    road_world w;
    w.hero_at(120.4f);
    w.t.step(1);  // markers created before the hub register in the next physics step
    w.B->hilldown_start = 40;
    w.B->hilldown_end = 57;
    w.B->waterOLD = {130, 0, 0};
    eng::GameObject* top = marker(w, "top", {110, 1, 2});
    eng::GameObject* parked = marker(w, "parked", {-500, 0, 0});
    eng::GameObject* vehicle = w.t.world().createObject("vehicle");
    vehicle->transform()->setPosition({115, 0, 0});
    // The vehicle carries no marker, so nothing else shifts this child, and an unchanged 116 shows
    // that its own marker was passed over.
    eng::GameObject* rider = marker(w, "rider", {116, 0, 0}, vehicle->transform());
    eng::GameObject* pooled = marker(w, "pooled", {118, 0, 0}, w.pool->root.get());
    eng::GameObject* under_player = marker(w, "under_player", {119, 0, 0}, w.PL->transform());
    // The marker's event is raised after the move: a coin moves its rest position with it.
    coin* c = top->addComponent<coin>();
    c->pos = {110, 1, 2};
    top->getComponent<xpos_reset>()->offsetEV.add(c, "Xoffset");

    w.B->check_xpos_reset();
    // 120.4 gives 120, and whatever moves ends at its start minus that: 110 at -10, 118 at -2, 40
    // at -80, 130 at 10.
    EXPECT_EQ(w.B->xoffset_max, 120);
    EXPECT_EQ(top->transform()->position(), eng::Vec3(-10, 1, 2));
    EXPECT_EQ(c->pos.x, -10) << "offsetEV raised";
    EXPECT_EQ(parked->transform()->position().x, -500) << "parked objects stay parked";
    EXPECT_EQ(rider->transform()->position().x, 116) << "a child is not moved by itself (its parent did not move)";
    EXPECT_EQ(pooled->transform()->position().x, -2);
    EXPECT_EQ(under_player->transform()->position().x, -1);
    EXPECT_EQ(w.B->hilldown_start, -80);
    EXPECT_EQ(w.B->hilldown_end, -63);
    EXPECT_EQ(w.B->waterOLD.x, 10);

    // With no downhill recorded the range stays unset.
    w.B->hilldown_start = w.B->hilldown_end = -1000;
    // Puts the hero past the mark again so that a second reset runs; a shift of the unset range by
    // 150 would show as -1150.
    w.hero_at(150);
    w.B->check_xpos_reset();
    EXPECT_EQ(w.B->hilldown_start, -1000);
    EXPECT_EQ(w.B->hilldown_end, -1000);
    // A disabled marker has left the list.
    top->setActive(false);
    const float was = top->transform()->position().x;
    w.hero_at(150);
    w.B->check_xpos_reset();
    EXPECT_EQ(top->transform()->position().x, was);
}

TEST(WorldOriginReset, EveryLiveParticleOfListedAndMarkedWorldSystemsMoves) {
    road_world w;
    w.t.step(1);
    auto make_system = [&](const char* name, eng::SimulationSpace space) {
        eng::GameObject* go = w.t.world().createObject(name);
        go->transform()->setPosition({130, 0, 0});
        auto* ps = go->addComponent<eng::ParticleSystem>();
        ps->maxParticles = 400;
        ps->simulationSpace = space;
        ps->emit(250);
        return ps;
    };
    eng::ParticleSystem* listed = make_system("listed", eng::SimulationSpace::World);
    eng::ParticleSystem* marked = make_system("marked", eng::SimulationSpace::World);
    marked->gameObject()->addComponent<xpos_prts>()->particleLauncher = marked;
    eng::ParticleSystem* local = make_system("local", eng::SimulationSpace::Local);
    w.g->effects2xpos.emplace_back(listed);
    // In the same list as the world-space system, so the simulation space alone decides that its
    // particles keep their positions.
    w.g->effects2xpos.emplace_back(local);
    // Copies, because the reset changes the live particles. No frame is stepped before the check,
    // so the offset, 130 from 130.2, is the only change the loop can see.
    std::vector<eng::Particle> before_listed = listed->particles(), before_marked = marked->particles(),
                               before_local = local->particles();
    ASSERT_EQ(before_listed.size(), 250u);
    w.hero_at(130.2f);
    w.B->check_xpos_reset();
    ASSERT_EQ(listed->particles().size(), 250u);
    ASSERT_EQ(marked->particles().size(), 250u);
    for (size_t i = 0; i < 250; ++i) {
        EXPECT_EQ(listed->particles()[i].position.x, before_listed[i].position.x - 130) << i;
        EXPECT_EQ(marked->particles()[i].position.x, before_marked[i].position.x - 130) << i;
        EXPECT_EQ(local->particles()[i].position.x, before_local[i].position.x) << "local particles follow their system";
    }
}

TEST(WorldOriginReset, AMarkerEnabledBeforeTheHubExistsRegistersOnceItDoes) {
    road_world w;
    // The hub pointer is global, so it is cleared before the marker exists and put back by hand.
    // The check in between is an EXPECT: a failed ASSERT would return with the pointer still null.
    G* hub = G::AME;
    G::AME = nullptr;
    eng::GameObject* early = w.t.world().createObject("early");
    auto* m = early->addComponent<xpos_reset>();
    w.t.step(3);
    auto listed = [&] {
        for (auto& r : w.B->xpos_reset_transforms)
            if (r.get() == m) return true;
        return false;
    };
    EXPECT_FALSE(listed()) << "no hub yet: it keeps waiting";
    G::AME = hub;
    w.t.step(2);
    EXPECT_TRUE(listed());
    // From here on `m` is just an address for `listed` to compare with; it must not be
    // dereferenced.
    w.t.world().destroy(early);
    EXPECT_FALSE(listed()) << "a destroyed marker leaves the list";
}

}  // namespace
