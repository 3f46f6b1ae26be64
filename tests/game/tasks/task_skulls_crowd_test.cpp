// The skull crowd on the empty road: the task's waves and emission (plain or coin skulls, the
// section countdowns that emit, sparse mode), and the judging of the shipped skull effects (a hit
// with and without nitro, the coin skull's gold, a miss, bursts on enemies, the hundred-skull
// limit).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/story/fin_roadtrip.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_skulls_crowd.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "game/world/skulls_crowd.h"
#include "tests/game/player/ride_world.h"

using eng::Vec3;
using ride_testing::ride_world;

namespace {

// The ride with a skull crowd in the active slot and the hero riding at 20.
struct skull_ride {
    ride_world r;
    task_controller* TASK = r.g->TASK.get();
    task_skulls_crowd* crowd = nullptr;
    eng::ParticleSystem* PS = r.g->get_effect("skulls_crowd");
    eng::ParticleSystem* PScoins = r.g->get_effect("skulls_crowd_coins");

    explicit skull_ride(bool less = false, int coins_percents = 0) {
        auto t = std::make_unique<task_skulls_crowd>();
        t->less = less;
        t->coins_percents = coins_percents;
        crowd = t.get();
        TASK->active_task = std::move(t);
        crowd->start_task();
        r.B->OBJ->veloc.x = 20;
        PS->clear();
        PScoins->clear();
        TASK->tally.reset("skulls");
    }
    int skulls() const { return PS->particleCount() + PScoins->particleCount(); }
    // A new road part with `on_road` parts of the section left.
    void road_part(int on_road) {
        r.BLD->on_road = on_road;
        TASK->check_buildroadEV();
    }
    // Frames of the task alone (the hero's speed stays as set), until a skull comes or `frames`.
    int ride_until_skull(int frames) {
        const int before = skulls();
        for (int i = 1; i <= frames; ++i) {
            TASK->update_tasks();
            if (skulls() > before) return i;
        }
        return 0;
    }
};

// The shipped judge of an effect.
skulls_crowd* judge_of(eng::ParticleSystem* PS) { return PS->gameObject()->getComponent<skulls_crowd>(); }

// One skull of the effect at a world point.
void put_skull(eng::ParticleSystem* PS, Vec3 at) {
    eng::Particle p;
    p.position = at;
    p.startLifetime = p.remainingLifetime = 3;
    std::vector<eng::Particle> list = PS->particles();
    list.push_back(p);
    PS->setParticles(list);
}

int count_of(eng::ParticleSystem* PS) { return PS ? PS->particleCount() : -1; }

}  // namespace

TEST(SkullCrowd, EverySkullIsPlainAtNoCoinsAndACoinSkullAtAll) {
    struct Case { int percents; int plain, coins; };
    for (const Case c : {Case{0, 12, 0}, Case{100, 0, 12}}) {
        SCOPED_TRACE(c.percents);
        skull_ride s(false, c.percents);
        ASSERT_NE(s.PS, nullptr);
        ASSERT_NE(s.PScoins, nullptr);
        for (int i = 0; i < 12; ++i) {
            s.crowd->_timer = 0.1f;
            s.crowd->_count = 0;
            s.r.BLD->on_road = 10;
            s.TASK->update_tasks();
        }
        EXPECT_EQ(s.PS->particleCount(), c.plain);
        EXPECT_EQ(s.PScoins->particleCount(), c.coins);
        EXPECT_EQ(s.TASK->tally.counts[road_tally::skull], 12);
        EXPECT_GT(count_of(s.r.g->get_effect("cracked_road")), 0) << "each skull cracks the road";
    }
}

TEST(SkullCrowd, ASkullRisesBelowTheRoadFiftyBehindTheBuildPoint) {
    skull_ride s;
    s.crowd->_timer = 0.1f;
    s.crowd->_count = 1;  // a second skull follows
    s.r.BLD->on_road = 10;
    const float from = s.r.BLD->build_road_from;
    ASSERT_EQ(s.ride_until_skull(1), 1);
    const Vec3 p = s.PS->particles().back().position;
    const Vec3 centre = s.r.g->line_pos(p.x);
    EXPECT_GE(p.x, from - 50 + 1 - 0.01f);
    EXPECT_LE(p.x, from - 50 + 3 + 0.01f);
    EXPECT_NEAR(p.y, centre.y - 1, 0.01f);
    EXPECT_LE(std::abs(p.z - centre.z), 4.01f);
    EXPECT_GT(s.crowd->_timer, -0.01f) << "the wave's second skull has its distance";
    EXPECT_EQ(s.crowd->_count, 0);
}

TEST(SkullCrowd, NothingComesUpWhileTheSectionHasSixteenOrMorePartsLeft) {
    skull_ride s;
    // Started at the section's task point: 17 parts left, then 16; each part draws a wave whose
    // distance runs out at once.
    for (int on_road : {17, 16}) {
        SCOPED_TRACE(on_road);
        s.road_part(on_road);
        s.crowd->_timer = 0.1f;
        EXPECT_EQ(s.ride_until_skull(30), 0);
        EXPECT_LE(s.crowd->_timer, 0) << "the wave ran out unemitted";
    }
    s.road_part(15);
    s.crowd->_timer = 0.1f;
    EXPECT_EQ(s.ride_until_skull(1), 1) << "15 parts left: the skull comes";

    s.road_part(0);
    EXPECT_EQ(s.TASK->active_task, nullptr) << "the task ends with its section";
}

TEST(SkullCrowd, SparseWavesWaitHalfTheDistanceBringOneSkullAndRestTwoParts) {
    skull_ride s(true);
    eng::Random::seed(26);
    const float drawn = eng::Random::range(0.0f, 10.0f);
    eng::Random::seed(26);
    s.road_part(10);
    EXPECT_FLOAT_EQ(s.crowd->_timer, drawn / 2);
    EXPECT_EQ(s.crowd->_count, 0);
    EXPECT_EQ(s.crowd->less_count, 3);

    // 6 units of wave distance halve to 3: the skull comes once 3 units are ridden.
    s.crowd->_timer = 3;
    const float per_frame = 20 * eng::Time::deltaTime();
    const int frames = s.ride_until_skull(60);
    ASSERT_GT(frames, 0);
    EXPECT_GE(frames * per_frame, 3 - 1e-3f);
    EXPECT_LE(frames * per_frame, 3 + per_frame + 1e-3f) << "within a frame's ride of 3";
    EXPECT_EQ(s.ride_until_skull(200), 0) << "one skull a wave";

    // Two road parts of rest; the third part draws the next wave.
    s.road_part(9);
    s.road_part(8);
    EXPECT_LE(s.crowd->_timer, 0);
    EXPECT_EQ(s.crowd->less_count, 1);
    s.road_part(7);
    EXPECT_EQ(s.crowd->less_count, 3) << "a new wave";
}

TEST(SkullCrowd, AHitSpinsTheBikeOutAndShakesTheCameraButNitroKeepsTheLine) {
    struct Case { const char* when; float flame, shake_before, uncontrol_after, shake_after; };
    for (const Case c : {Case{"plain", 0, 0, 1, 0.3f}, Case{"under nitro", 1, 0.29f, 0, 0.59f},
                         Case{"shaking already", 0, 0.4f, 1, 0.4f}}) {
        SCOPED_TRACE(c.when);
        skull_ride s;
        cam* C = s.r.g->camS.get();
        ASSERT_NE(s.r.B->NITRO, nullptr);
        s.r.B->NITRO->show_phase = c.flame;
        s.r.B->uncontrol_timer = 0;
        C->cam_shake = c.shake_before;
        const int bones = count_of(s.r.g->get_effect("direct_bones"));
        const Vec3 H = s.r.hero->transform()->position();
        put_skull(s.PS, H + Vec3{0.5f, 0.3f, 0.2f});
        judge_of(s.PS)->judge();
        EXPECT_EQ(s.PS->particleCount(), 0) << "the skull ends";
        EXPECT_FLOAT_EQ(s.r.B->uncontrol_timer, c.uncontrol_after);
        EXPECT_NEAR(C->cam_shake, c.shake_after, 1e-5f);
        EXPECT_LT(C->cam_shake, 0.6f);
        const int flown = count_of(s.r.g->get_effect("direct_bones")) - bones;
        EXPECT_GE(flown, 5);
        EXPECT_LE(flown, 9);
        EXPECT_EQ(s.TASK->tally.counts[road_tally::skull_hit], 1);
    }
}

TEST(SkullCrowd, ACoinSkullAddsItsPriceToTheRidesGoldOnce) {
    skull_ride s;
    fin_roadtrip* F = s.r.g->FINRT.get();
    F->reset_statlines();
    const Vec3 H = s.r.hero->transform()->position();
    put_skull(s.PScoins, H);
    put_skull(s.PS, H);  // a plain skull adds nothing
    for (int i = 0; i < 3; ++i) {
        judge_of(s.PS)->judge();
        judge_of(s.PScoins)->judge();
    }
    EXPECT_EQ(F->get_statline_collected_gold(), 5) << "the shipped coin skull's price, counted once";
    EXPECT_EQ(s.TASK->tally.counts[road_tally::skull_hit], 2);
}

TEST(SkullCrowd, ASkullLeftFiveBehindIsMissed) {
    skull_ride s;
    const Vec3 H = s.r.hero->transform()->position();
    put_skull(s.PS, H + Vec3{-4.9f, 0, 3});  // beside and not yet 5 behind
    put_skull(s.PS, H + Vec3{-5.1f, 0, 0});
    judge_of(s.PS)->judge();
    ASSERT_EQ(s.PS->particleCount(), 1);
    EXPECT_NEAR(s.PS->particles()[0].position.x, H.x - 4.9f, 1e-4f);
    EXPECT_EQ(s.TASK->tally.counts[road_tally::skull_missed], 1);
    EXPECT_EQ(s.TASK->tally.counts[road_tally::skull_hit], 0);
}

TEST(SkullCrowd, ASkullBurstsOnEveryEnemyInReach) {
    skull_ride s;
    const Vec3 H = s.r.hero->transform()->position();
    const Vec3 skull = H + Vec3{20, 0, 0};
    // A rider's reach is 1, a riderless enemy's (a jeep) 1.25.
    struct Enemy { const char* name; bool rider; Vec3 off; };
    const Enemy enemies[] = {{"rider in reach", true, {0.9f, 0, 0}},
                             {"jeep in reach", false, {0, 0, -1.2f}},
                             {"rider out of reach", true, {0, 0, 1.1f}}};
    std::vector<obj*> objs;
    for (const Enemy& e : enemies) {
        eng::GameObject* go = s.r.world.createObject(e.name);
        go->transform()->setPosition(skull + e.off);
        obj* o = go->addComponent<obj>();
        if (e.rider) o->BIKER = s.r.hero;  // any rider will do
        s.r.PL->ene_objs.push_back(o);
        objs.push_back(o);
    }
    const int bones = count_of(s.r.g->get_effect("direct_bones"));
    put_skull(s.PS, skull);
    judge_of(s.PS)->judge();
    EXPECT_EQ(s.PS->particleCount(), 0);
    EXPECT_EQ(s.TASK->tally.counts[road_tally::skull_burst], 2) << "both enemies in reach, in one frame";
    EXPECT_GE(count_of(s.r.g->get_effect("direct_bones")) - bones, 10) << "bones at each";
    EXPECT_EQ(s.TASK->tally.counts[road_tally::skull_hit], 0);
}

TEST(SkullCrowd, AtMostAHundredSkullsAreJudgedAFrameAndTheRestWait) {
    skull_ride s;
    const Vec3 H = s.r.hero->transform()->position();
    s.PS->maxParticles = 200;
    for (int i = 0; i < 110; ++i) put_skull(s.PS, H + Vec3{30.0f + i, 0, 0});
    std::vector<eng::Particle> list = s.PS->particles();
    list[0].position = H;    // judged: a hit
    list[100].position = H;  // the hundred-and-first: waits
    s.PS->setParticles(list);
    judge_of(s.PS)->judge();
    EXPECT_EQ(s.PS->particleCount(), 109);
    EXPECT_EQ(s.TASK->tally.counts[road_tally::skull_hit], 1);
    judge_of(s.PS)->judge();
    EXPECT_EQ(s.TASK->tally.counts[road_tally::skull_hit], 2) << "its turn comes next frame";
}

TEST(SkullCrowd, TheShippedEffectsAreJudgedAfterTheFrame) {
    skull_ride s;
    for (eng::ParticleSystem* PS : {s.PS, s.PScoins}) {
        skulls_crowd* J = judge_of(PS);
        ASSERT_NE(J, nullptr);
        EXPECT_EQ(J->particleLauncher.get(), PS);
        EXPECT_NE(J->hit_sound, nullptr);
        EXPECT_NE(J->hit_event, nullptr);
        EXPECT_NE(J->miss_event, nullptr);
        EXPECT_EQ(PS->simulationSpace, eng::SimulationSpace::World);
    }
    EXPECT_EQ(judge_of(s.PS)->add_coin, nullptr);
    ASSERT_NE(judge_of(s.PScoins)->add_coin, nullptr);
    // A skull in the hero's way is judged by the running frame, after the particles have moved.
    const Vec3 H = s.r.hero->transform()->position();
    put_skull(s.PS, H + Vec3{0.3f, 0, 0});
    s.r.step();
    EXPECT_EQ(s.TASK->tally.counts[road_tally::skull_hit], 1);
}
