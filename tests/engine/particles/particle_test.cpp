// CPU particles: emission by rate, bursts and on request, lifetimes, direct access, the
// over-lifetime settings, collision events and content.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Random.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace eng;

// Length of one frame in seconds. The frame counts in these tests derive from it: a particle at 6
// units a second moves 0.1 a frame, and 30 frames make half a second.
constexpr float kDt = 1.0f / 60.0f;

// A world holding one quiet particle system, rebuilt for each test. With a rate of zero and
// lifetimes of 100 seconds, counts change only through what the test itself asks for.
struct ParticleFixture : ::testing::Test {
    World world;
    GameObject* fx = nullptr;
    ParticleSystem* ps = nullptr;

    void SetUp() override {
        // The fixed seed keeps random directions and ranges the same from run to run.
        Random::seed(11);
        fx = world.createObject("fx");
        ps = fx->addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // Ends any playback and drops any particles from adding the component, so counts start
        // from zero.
        ps->stop(true);
        ps->startLifetime = FloatRange(100.0f);
        ps->emission.rateOverTime = 0.0f;
        ps->simulationSpace = SimulationSpace::World;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kDt);
    }
    // Rounds to the nearest frame, because a quotient such as 0.35 / kDt can land just under 21
    // and truncation would lose a frame.
    void seconds(float s) { step(static_cast<int>(std::lround(s / kDt))); }
};

using ParticleEmission = ParticleFixture;

TEST_F(ParticleEmission, RateTimesTime) {
    struct Case {
        float rate, seconds;
        int expected;
    };
    // Expected counts are rate times seconds, for example 7.5 x 2 = 15. Negative, NaN and infinite
    // rates must emit nothing rather than flood the system or spoil its running total.
    const Case cases[] = {{10, 1, 10}, {100, 0.5f, 50}, {7.5f, 2, 15}, {0, 1, 0}, {-5, 1, 0}, {NAN, 1, 0}, {INFINITY, 0.1f, 0}};
    for (const Case& c : cases) {
        // Clears the previous case's particles, which live 100 seconds and would otherwise be
        // counted again.
        ps->stop(true);
        ps->emission.rateOverTime = c.rate;
        ps->play();
        seconds(c.seconds);
        // One particle of tolerance covers a fraction of a particle still pending at the last
        // frame.
        EXPECT_NEAR(ps->particleCount(), c.expected, 1) << "rate " << c.rate;
    }
}

TEST_F(ParticleEmission, BurstsFireOncePerCycle) {
    ps->duration = 1.0f;
    // Each burst reads as time, count, cycles and interval. Zero cycles means repeating until the
    // duration ends, so the last entry fires four times within the one second.
    ps->emission.bursts = {{0.0f, 5, 1, 0.01f}, {0.5f, 3, 1, 0.01f}, {0.2f, 2, 3, 0.1f}, {0.0f, 1, 0, 0.25f}};
    // Per cycle: 5 at 0, 3 at 0.5, 2 at 0.2, 0.3 and 0.4, 1 at 0, 0.25, 0.5 and 0.75.
    const int perCycle = 5 + 3 + 6 + 4;
    ps->looping = false;
    ps->play();
    step();
    EXPECT_EQ(ps->particleCount(), 5 + 1) << "the bursts at time 0 fire on the first frame";
    // 21 more frames make 22, about 0.37 s, which lies between the bursts at 0.3 and 0.4 so that
    // rounding cannot decide the count.
    seconds(0.35f);
    EXPECT_EQ(ps->particleCount(), 5 + 1 + 2 + 2 + 1) << "0.2 and 0.3 fired, 0.25 too";
    // Runs to about 1.87 s, well past the duration, so a system that wrongly wrapped round would
    // show extra particles.
    seconds(1.5f);
    EXPECT_EQ(ps->particleCount(), perCycle) << "a system that does not loop fires each burst once";
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "it plays on while particles live";

    ps->stop(true);
    ps->looping = true;
    ps->play();
    // 87 frames are 1.45 s. The second cycle has by then added 5 and 1 at its start, three pairs
    // at 0.2, 0.3 and 0.4, and one at 0.25: 13 on top of the first 18.
    step(60 + 27);  // into the second cycle, at 0.45 s
    EXPECT_EQ(ps->particleCount(), perCycle + 5 + 1 + 6 + 1) << "a looping system fires them again each cycle";
}

TEST_F(ParticleEmission, ParticlesDieAtTheEndOfTheirLifetimeAndTheSystemStopsItself) {
    ps->startLifetime = FloatRange(0.5f);
    ps->emit(10);
    // Half a second is exactly 30 frames. Checking after 29 and 31 leaves out the frame where
    // float rounding decides whether a particle is still alive.
    step(29);
    EXPECT_EQ(ps->particleCount(), 10);
    step(2);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->looping = false;
    ps->duration = 0.1f;
    ps->emission.rateOverTime = 100.0f;
    ps->startLifetime = FloatRange(0.2f);
    ps->play();
    // After 9 frames emission is over, having made 100 x 0.1 = 10 particles, and the oldest is
    // still younger than 0.2 s. The system therefore counts as playing on account of its particles
    // alone.
    seconds(0.15f);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    EXPECT_TRUE(ps->isPlaying());
    // This reaches 0.4 s, past the 0.3 s at which the last particle, born at 0.1 and living 0.2,
    // must be gone.
    seconds(0.25f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying()) << "duration over and the last particle gone";
}

TEST_F(ParticleEmission, EmitStartsAtTheSystemsCurrentPlacement) {
    ps->shape.angle = 0.0f;  // a straight jet along the system's forward
    ps->startSpeed = FloatRange(2.0f);
    fx->transform()->setPosition({3, 4, 5});
    fx->transform()->lookAt({3, 4, 15});
    ps->emit(3);
    // Moving the system between the two calls, with no step, shows that emit reads the transform
    // at once. Emission put off until the next step would start all four particles here.
    fx->transform()->setPosition({-7, 0, 0});
    fx->transform()->lookAt({-17, 0, 0});
    ps->emit(1);
    const auto& p = ps->particles();
    ASSERT_EQ(p.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p[i].position, (Vec3{3, 4, 5}));
        EXPECT_NEAR(p[i].velocity.z, 2.0f, 1e-5f);
    }
    EXPECT_EQ(p[3].position, (Vec3{-7, 0, 0}));
    EXPECT_NEAR(p[3].velocity.x, -2.0f, 1e-5f);
    step();
    EXPECT_NEAR(ps->particles()[0].position.z, 5.0f + 2.0f * kDt, 1e-5f) << "world particles stay behind when the system moves";

    // Local particles ride along with the system.
    ps->stop(true);
    ps->simulationSpace = SimulationSpace::Local;
    ps->startSpeed = FloatRange(0.0f);
    ps->emit(1);
    fx->transform()->setPosition({0, 50, 0});
    step();
    // A local particle's stored position does not include the system's movement, so it has to go
    // through simulationToWorld before it can be compared with a world height.
    EXPECT_NEAR(ps->simulationToWorld().multiplyPoint3x4(ps->particles()[0].position).y, 50.0f, 1e-4f);
}

TEST_F(ParticleEmission, LimitsAndSwitches) {
    ps->maxParticles = 0;
    ps->emit(10);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->maxParticles = 5;
    ps->emit(10);
    EXPECT_EQ(ps->particleCount(), 5);
    // A negative count is ignored: it neither adds particles nor removes any.
    ps->emit(-3);
    EXPECT_EQ(ps->particleCount(), 5);

    ps->maxParticles = 1000;
    ps->clear();
    ps->emission.rateOverTime = 100.0f;
    ps->emission.enabled = false;
    ps->play();
    seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 0) << "continuous emission switched off";
    EXPECT_FALSE(ps->isEmitting());
    ps->emit(3);
    EXPECT_EQ(ps->particleCount(), 3) << "emit works with emission off";
    ps->emission.enabled = true;
    seconds(0.5f);
    // The 3 emitted by hand plus 100 x 0.5 = 50. The half second spent switched off is not made up
    // afterwards, or the count would be near 103.
    EXPECT_NEAR(ps->particleCount(), 53, 1);

    ps->startSpeed = FloatRange(1.0f);
    // A plain stop ends playback at once even though particles live on, unlike a system that runs
    // out its duration, which plays until its last particle dies.
    ps->stop();
    int left = ps->particleCount();
    Vec3 before = ps->particles()[0].position;
    seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), left) << "stop keeps live particles";
    EXPECT_NE(ps->particles()[0].position, before) << "and they keep moving";
    EXPECT_FALSE(ps->isPlaying());
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());

    // Time scale 0 freezes everything.
    ps->emit(2);
    // The two new particles have a start speed of 1, so any time leaking into the ten steps would
    // move them. The exact comparisons below allow no drift at all.
    world.clock().timeScale = 0.0f;
    Vec3 frozen = ps->particles()[0].position;
    float life = ps->particles()[0].remainingLifetime;
    step(10);
    EXPECT_EQ(ps->particles()[0].position, frozen);
    EXPECT_EQ(ps->particles()[0].remainingLifetime, life);
}

TEST_F(ParticleEmission, LiveParticlesCanBeReadShiftedAndWrittenBack) {
    ps->startSpeed = FloatRange(3.0f);
    ps->shape.angle = 0.0f;
    fx->transform()->setPosition({150, 0, 0});
    fx->transform()->lookAt({200, 0, 0});
    ps->emit(20);
    step(10);
    std::vector<Particle> live;
    // getParticles fills the caller's vector and returns the count. The changes made to that
    // vector reach the system only through setParticles.
    ASSERT_EQ(ps->getParticles(live), 20);
    float x = live[0].position.x;
    for (Particle& p : live) p.position.x -= 100.0f;  // the world-origin reset
    ps->setParticles(live);
    step();
    // The particle had travelled from 150 to 150.5, was shifted to 50.5, and moves on by 0.05 in
    // this step. Its velocity therefore survives the round trip.
    EXPECT_NEAR(ps->particles()[0].position.x, x - 100.0f + 3.0f * kDt, 1e-3f);
    EXPECT_EQ(ps->particleCount(), 20);

    // Writing back keeps at most maxParticles and drops particles without life left.
    live.resize(3);
    // Of the three particles written back one has no life left, and the maximum of 1 then admits
    // just one of the other two.
    live[1].remainingLifetime = 0.0f;
    ps->maxParticles = 1;
    ps->setParticles(live);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleEmission, GravityVelocityColourAndSizeOverLifetime) {
    ps->startLifetime = FloatRange(2.0f);
    ps->startSpeed = FloatRange(0.0f);
    ps->startSize = FloatRange(0.4f);
    ps->startColor = ColorRange(Color{1, 1, 1, 1});
    ps->gravityModifier = 1.0f;
    // The curve's time axis is the particle's age from 0 to 1, not seconds, as with the colour and
    // size settings below.
    ps->velocityOverLifetime.velocity.x = AnimationCurve::constant(0, 1, 6.0f);
    ps->velocityOverLifetime.space = SimulationSpace::World;
    ps->colorOverLifetime = Gradient::twoColor({1, 1, 1, 1}, {1, 0, 0, 0});
    ps->sizeOverLifetime = AnimationCurve::linear(0, 1, 1, 0);
    ps->emit(1);
    // 60 frames are one second, half of the two-second lifetime, so the colour and size ramps
    // should be read at their midpoint.
    step(60);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // The wide tolerance covers frame-by-frame integration, which can differ from the exact half g
    // t squared by about 9.81 / 60 / 2 = 0.08 over one second.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(p.position.x, 6.0f, 1e-3f) << "velocity over lifetime moves it without changing its velocity";
    EXPECT_EQ(p.velocity.x, 0.0f);
    EXPECT_NEAR(p.age01(), 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    // The curve multiplies the start size: 0.4 x 0.5 = 0.2.
    EXPECT_NEAR(p.size, 0.2f, 1e-3f);

    // A crowd of particles reads the same settings (through a table of ages) within a hair.
    ps->clear();
    // An eased curve bends, so reading it from a table would show an error that a straight ramp
    // would hide.
    ps->sizeOverLifetime = AnimationCurve::easeInOut(0, 1, 1, 0);
    ps->velocityOverLifetime.velocity.x = AnimationCurve::easeInOut(0, 0, 1, 6);
    ps->emit(1);
    // 37 frames put the age near 0.31, away from the midpoint, where a symmetric ease gives 0.5
    // just as a straight line would.
    step(37);
    // Taken by value, because the clear that follows removes the particle itself.
    Particle lone = ps->particles()[0];
    ps->clear();
    ps->emit(1000);
    step(37);
    // Index 999 exists only if the system's default maximum admits all 1000 particles.
    const Particle& crowd = ps->particles()[999];
    EXPECT_NEAR(crowd.size, lone.size, 1e-4f);
    EXPECT_NEAR(crowd.color.a, lone.color.a, 1e-4f);
    EXPECT_NEAR(crowd.position.x, lone.position.x, 1e-4f);

    // An extra velocity in the system's own space turns with it: local +x is world -z here.
    fx->transform()->setEulerAngles({0, 90, 0});
    ps->velocityOverLifetime.space = SimulationSpace::Local;
    // One particle and a crowd are both tried, so the turn into world space is checked with and
    // without the shared table.
    for (int n : {1, 1000}) {
        ps->clear();
        ps->emit(n);
        step(37);
        const Particle& q = ps->particles().back();
        EXPECT_NEAR(q.position.z, -lone.position.x, 1e-4f) << n << " particles";
        EXPECT_NEAR(q.position.x, 0.0f, 1e-4f) << n << " particles";
    }

    // Two crowds with other settings stepped in the same frames each read their own.
    auto* other = world.createObject("fx2")->addComponent<ParticleSystem>();
    other->playOnAwake = false;
    other->stop(true);
    other->simulationSpace = SimulationSpace::World;
    other->startLifetime = FloatRange(2.0f);
    other->startSpeed = FloatRange(0.0f);
    other->startColor = ColorRange(Color{0, 1, 0, 1});
    // A flat curve at 3 is far from the other system's shrinking size, so settings mixed up
    // between the two crowds would be obvious.
    other->sizeOverLifetime = AnimationCurve::linear(0, 3, 1, 3);
    ps->clear();
    ps->emit(1000);
    other->emit(1000);
    step(37);
    EXPECT_NEAR(ps->particles().back().size, lone.size, 1e-4f);
    EXPECT_NEAR(ps->particles().back().color.a, lone.color.a, 1e-4f);
    EXPECT_NEAR(other->particles().back().size, 3.0f, 1e-4f);
    EXPECT_EQ(other->particles().back().color.g, 1.0f) << "no colour over lifetime: the start colour";
    EXPECT_EQ(other->particles().back().color.a, 1.0f);
}

TEST_F(ParticleEmission, SameSeedSameParticles) {
    ps->shape.type = ParticleShape::Sphere;
    ps->shape.radius = 1.0f;
    ps->startSpeed = FloatRange(1.0f, 4.0f);
    ps->startColor = ColorRange(Color::red(), Color::blue());
    // Clears and reseeds right before emitting, so both runs draw the same random sequence. The
    // lambda returns a copy of the particle list, which keeps the first result intact during the
    // second run.
    auto run = [&] {
        ps->clear();
        Random::seed(99);
        ps->emit(50);
        step(5);
        return ps->particles();
    };
    std::vector<Particle> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].color, b[i].color);
        EXPECT_LE(a[i].velocity.length(), 4.0f + 1e-4f);
    }
}

// ---- collision ------------------------------------------------------------------------------

// The ground plane y = 0, as the physics world would report it.
struct GroundPlane : ParticleCollisionQuery {
    Ref<GameObject> ground;
    // The mask of the latest query. It is recorded rather than applied, so the test can check what
    // the system passes on.
    int lastMask = 0;
    bool raycast(Vec3 origin, Vec3 dir, float distance, int mask, ParticleRayHit& hit) override {
        lastMask = mask;
        // Rays that are level or rising, or that start below the plane, never hit. This also keeps
        // the division below away from zero.
        if (dir.y >= 0.0f || origin.y < 0.0f) return false;
        // Solves origin.y + dir.y * t = 0. With a direction of unit length t is the distance: from
        // height 2 straight down, t = 2.
        float t = origin.y / -dir.y;
        if (t > distance) return false;
        hit.point = origin + dir * t;
        hit.normal = Vec3::up();
        hit.distance = t;
        hit.object = ground;
        return true;
    }
};

TEST_F(ParticleEmission, CollisionsBounceLoseLifeAndReportWhereTheyHit) {
    GroundPlane plane;
    plane.ground = world.createObject("ground");
    // The system queries this very object, as the mask read back below shows, so the plane must
    // stay in scope while the world steps.
    ps->setCollisionQuery(&plane);
    ps->collision.enabled = true;
    ps->collision.bounce = 0.5f;
    ps->collision.lifetimeLoss = 0.25f;
    ps->collision.layerMask = 1 << 8;
    ps->startLifetime = FloatRange(10.0f);
    ps->startSpeed = FloatRange(6.0f);
    ps->shape.angle = 0.0f;
    fx->transform()->setPosition({1, 2, 3});
    fx->transform()->setEulerAngles({90, 0, 0});  // forward turned straight down
    ps->emit(1);
    std::vector<ParticleCollisionEvent> heard;
    ps->onParticleCollision = [&](ParticleSystem&, const ParticleCollisionEvent& e) { heard.push_back(e); };

    int frames = 0;
    // The frame limit turns a collision that never comes into a failed assertion instead of an
    // endless loop.
    while (ps->collisionEvents().empty() && frames < 120) {
        step();
        ++frames;
    }
    ASSERT_EQ(ps->collisionEvents().size(), 1u);
    EXPECT_NEAR(frames, 20, 1) << "it falls 2 units at 0.1 a frame";
    // e and p refer into the system's own lists, so every check on them comes before the next step
    // replaces the events.
    const ParticleCollisionEvent& e = ps->collisionEvents()[0];
    EXPECT_NEAR(e.intersection.x, 1.0f, 1e-4f);
    EXPECT_NEAR(e.intersection.y, 0.0f, 1e-5f);
    EXPECT_NEAR(e.intersection.z, 3.0f, 1e-4f);
    EXPECT_EQ(e.normal, Vec3::up());
    EXPECT_EQ(e.other.get(), plane.ground.get());
    EXPECT_NEAR(e.velocity.y, 3.0f, 1e-3f) << "half the normal speed kept, reflected";
    EXPECT_EQ(plane.lastMask, 1 << 8);
    ASSERT_EQ(heard.size(), 1u);
    const Particle& p = ps->particles()[0];
    // The particle is set one radius off the surface, while the event's intersection stays on the
    // surface itself.
    EXPECT_NEAR(p.position.y, ps->collision.radius, 1e-5f);
    // The loss is a share of the whole lifetime, 0.25 x 10 = 2.5 s. A share of what remained would
    // take about 2.42 and miss the tolerance.
    EXPECT_NEAR(p.remainingLifetime, 10.0f - frames * kDt - 2.5f, 1e-3f);
    step();
    EXPECT_TRUE(ps->collisionEvents().empty()) << "events are the last step's";

    // A full lifetime loss kills on impact.
    ps->collision.lifetimeLoss = 1.0f;
    ps->clear();
    ps->emit(1);
    // The fall takes about 20 frames, and half a second is far short of the 10 s lifetime, so only
    // the impact can have removed the particle.
    step(30);
    EXPECT_EQ(ps->particleCount(), 0);
}

// ---- content --------------------------------------------------------------------------------

// The room a system takes ahead: what its emission keeps alive within a lifetime, at least room
// for effects on request, never more than its maximum.
TEST(ParticleRoom, IsWhatTheEmissionKeepsAliveWithinItsMaximum) {
    struct Case {
        const char* what;
        float rate, lifeMin, lifeMax;
        std::vector<ParticleBurst> bursts;
        int maxParticles, expected;
        // True by default, so only the row that switches emission off has to name it.
        bool emitting = true;
    };
    // With a rate, the room is one plus the rate times the longest lifetime and 0.125 s of slack:
    // 200 x 1.375 = 275. A burst counts each firing that fits: life 1 and interval 0.25 give five,
    // at 0, 0.25, 0.5, 0.75 and 1. The results are raised to at least 256, held to 4096 at most,
    // and then never exceed maxParticles, which is why a maximum of 200 gives 200 and a maximum of
    // zero gives none.
    const Case cases[] = {
        {"on request only", 0, 0.6f, 0.6f, {}, 200, 200},
        {"on request, a big maximum", 0, 0.5f, 0.5f, {}, 1000, 256},
        {"rain: rate x (life + a frame's slack)", 200, 1.25f, 1.25f, {}, 600, 1 + 275},
        {"rate capped by the maximum", 200, 1.25f, 1.25f, {}, 250, 250},
        {"rain switched off until the weather turns", 200, 1.25f, 1.25f, {}, 600, 1 + 275, false},
        {"a lifetime range counts its longest", 200, 1.0f, 1.875f, {}, 4000, 1 + 400},
        {"a burst once", 0, 3.0f, 3.0f, {{0.0f, 400, 1, 0.01f}}, 1000, 1 + 400},
        {"a repeated burst within a lifetime", 0, 1.0f, 1.0f, {{0.0f, 100, 0, 0.25f}}, 2000, 1 + 500},
        {"a repeated burst, its cycles", 0, 1.0f, 1.0f, {{0.0f, 100, 3, 0.25f}}, 2000, 1 + 300},
        {"no life at all", 50, NAN, NAN, {}, 500, 256},
        {"a huge maximum is not taken whole", 100000, 1.0f, 1.0f, {}, 1000000, 4096},
        {"no maximum", 10, 1.0f, 1.0f, {}, 0, 0},
    };
    for (const Case& c : cases) {
        // Built without a world or an object, since the room follows from the settings alone, and
        // new for each case so that no setting carries over.
        ParticleSystem ps;
        ps.emission.enabled = c.emitting;
        ps.emission.rateOverTime = c.rate;
        ps.emission.bursts = c.bursts;
        ps.startLifetime = FloatRange(c.lifeMin, c.lifeMax);
        ps.maxParticles = c.maxParticles;
        EXPECT_EQ(ps.roomNeeded(), c.expected) << c.what;
    }
}

// A pooled copy is made long before it plays: it takes its room when it is made, and its first
// effect, however far into the ride, grows nothing.
TEST(ParticleRoom, ACopyHoldsItsRoomBeforeItFirstPlays) {
    World world;
    GameObject* tpl = world.createObject("muzzle");
    auto* src = tpl->addComponent<ParticleSystem>();
    src->playOnAwake = false;
    src->emission.rateOverTime = 0.0f;
    src->startLifetime = FloatRange(0.5f);
    // Below the usual minimum room of 256, so the room to reserve is exactly 40.
    src->maxParticles = 40;
    tpl->setActive(false);

    GameObject* ahead = world.makeReady(tpl);
    GameObject* pooled = world.instantiate(tpl);  // inactive like its source: never woken
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(pooled, nullptr);
    // Both ways of copying must reserve room, including the plain copy that stays inactive.
    for (GameObject* copy : {ahead, pooled}) {
        auto* ps = copy->getComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_GE(ps->particles().capacity(), 40u) << copy->name;
    }
    GameObject* taken = world.instantiateReady(ahead);
    taken->setActive(true);
    auto* ps = taken->getComponent<ParticleSystem>();
    const Particle* storage = ps->particles().data();
    // Counted after the copy has been taken and activated, so only allocations made by emit itself
    // are measured.
    const std::uint64_t before = testing_support::allocationCount();
    ps->emit(40);
    EXPECT_EQ(testing_support::allocationCount(), before);
    EXPECT_EQ(ps->particleCount(), 40);
    // An unchanged data pointer also shows that the list was filled in place and not moved to
    // larger storage.
    EXPECT_EQ(ps->particles().data(), storage);
}

TEST(ParticleContent, LoadsEverySetting) {
    testing_support::TestWorld t;
    // Ranges appear in three forms here: a pair, a min and max object, and a single number that
    // sets both ends. The streamed error text is evaluated only if the build fails, so an empty
    // error list is not read.
    ASSERT_TRUE(t.build(R"([{"name": "bang", "components": [{"type": "ParticleSystem",
        "duration": 1, "looping": false, "play_on_awake": false, "start_lifetime": [0.4, 0.8], "start_speed": {"min": 2, "max": 5},
        "start_size": 0.2, "start_color": "#FF800080", "gravity_modifier": 1, "simulation_space": "world", "max_particles": 200,
        "emission": {"rate_over_time": 0, "bursts": [{"time": 0, "count": 20}]},
        "shape": {"type": "sphere", "radius": 0.2},
        "velocity_over_lifetime": {"y": [[0, 0], [1, 2]], "space": "world"},
        "color_over_lifetime": {"alpha_keys": [[0, 1], [1, 0]]},
        "size_over_lifetime": [[0, 1], [1, 0.2]],
        "collision": {"enabled": true, "bounce": 0.3, "lifetime_loss": 0.2, "layer_mask": 256}}]}])"))
        << t.diagnostics().errors().front();
    auto* ps = t.find("bang")->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->startLifetime.min, 0.4f);
    EXPECT_EQ(ps->startLifetime.max, 0.8f);
    EXPECT_EQ(ps->startSpeed.max, 5.0f);
    EXPECT_EQ(ps->startSize.min, 0.2f);
    // The digits are read as red, green, blue, alpha. Comparing as bytes avoids the rounding of
    // 128 / 255 in float.
    EXPECT_EQ(ps->startColor.max.to32(), (Color32{255, 128, 0, 128}));
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->shape.type, ParticleShape::Sphere);
    EXPECT_EQ(ps->velocityOverLifetime.velocity.y.keyCount(), 2u);
    EXPECT_NEAR(ps->colorOverLifetime.evaluate(0.5f).a, 0.5f, 1e-6f);
    EXPECT_NEAR(ps->sizeOverLifetime.evaluate(1.0f), 0.2f, 1e-6f);
    EXPECT_EQ(ps->collision.layerMask, 256);
    ps->play();
    t.step();
    // One step is enough, because the burst sits at time 0.
    EXPECT_EQ(ps->particleCount(), 20);

    testing_support::TestWorld bad;
    EXPECT_FALSE(bad.build(R"([{"name": "x", "components": [{"type": "ParticleSystem", "start_speed": [1, 2, 3], "shape": {"type": "donut"}}]}])"));
    // Three numbers for a range and an unknown shape are both reported, so loading goes on after
    // the first error in a component.
    EXPECT_EQ(bad.diagnostics().count(), 2u);
}

}  // namespace
