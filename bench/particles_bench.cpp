// Costs of simulating particles on the CPU.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Random.h"

namespace {

using namespace eng;

// One frame of 5 000 live particles with gravity, colour and size over lifetime, in world space.
void BM_Update5000Particles(benchmark::State& state) {
    World world;
    Random::seed(7);
    GameObject* go = world.createObject("fx");
    auto* ps = go->addComponent<ParticleSystem>();
    ps->maxParticles = 5000;
    ps->simulationSpace = SimulationSpace::World;
    ps->emission.enabled = false;
    ps->startLifetime = FloatRange(1e6f);
    ps->startSpeed = FloatRange(1.0f, 3.0f);
    ps->gravityModifier = 0.2f;
    ps->colorOverLifetime = Gradient::twoColor({1, 0.8f, 0.2f, 1}, {1, 0.1f, 0.0f, 0});
    ps->sizeOverLifetime = AnimationCurve::linear(0, 1, 1, 0.2f);
    ps->shape.type = ParticleShape::Sphere;
    ps->emit(5000);
    for (auto _ : state) {
        ps->simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(ps->particles().data());
    }
    state.counters["particles"] = ps->particleCount();
    state.SetItemsProcessed(state.iterations() * ps->particleCount());
}
BENCHMARK(BM_Update5000Particles)->Unit(benchmark::kMicrosecond);

// The same with velocity over lifetime and local space (matrix work per particle).
void BM_Update5000ParticlesLocalWithVelocityCurves(benchmark::State& state) {
    World world;
    Random::seed(7);
    GameObject* go = world.createObject("fx");
    go->transform()->setEulerAngles({0, 45, 0});
    auto* ps = go->addComponent<ParticleSystem>();
    ps->maxParticles = 5000;
    ps->emission.enabled = false;
    ps->startLifetime = FloatRange(1e6f);
    ps->velocityOverLifetime.velocity.y = AnimationCurve::linear(0, 0, 1, 2);
    ps->velocityOverLifetime.velocity.z = AnimationCurve::easeInOut(0, 1, 1, 0);
    ps->velocityOverLifetime.space = SimulationSpace::World;
    ps->colorOverLifetime = Gradient::twoColor(Color::white(), Color::clear());
    ps->emit(5000);
    for (auto _ : state) {
        ps->simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(ps->particles().data());
    }
    state.SetItemsProcessed(state.iterations() * ps->particleCount());
}
BENCHMARK(BM_Update5000ParticlesLocalWithVelocityCurves)->Unit(benchmark::kMicrosecond);

// A ride's effects in one frame: 60 pooled systems (dust, sparks, smoke, coin flashes) of which 4
// play, each keeping about 15 small particles alive in its own space; the rest wait stopped and
// empty for their next use.
void BM_RideEffects60Pooled4Playing(benchmark::State& state) {
    World world;
    Random::seed(7);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 60; ++i) {
        GameObject* go = world.createObject("fx" + std::to_string(i));
        go->transform()->setPosition({i * 2.0f, 0.5f, 0});
        auto* ps = go->addComponent<ParticleSystem>();
        ps->maxParticles = 50;
        ps->startLifetime = FloatRange(0.5f);
        ps->startSpeed = FloatRange(1.0f, 3.0f);
        ps->emission.rateOverTime = 30.0f;
        ps->colorOverLifetime = Gradient::twoColor(Color::white(), Color::clear());
        ps->sizeOverLifetime = AnimationCurve::linear(0, 1, 1, 0.2f);
        ps->stop(true);
        if (i % 15 == 0) ps->play();
        systems.push_back(ps);
    }
    for (int warm = 0; warm < 60; ++warm)
        for (ParticleSystem* ps : systems) ps->simulate(1.0f / 60.0f);
    long long live = 0;
    for (auto _ : state) {
        for (ParticleSystem* ps : systems) ps->simulate(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    for (ParticleSystem* ps : systems) live += ps->particleCount();
    state.counters["live_particles"] = static_cast<double>(live);
}
BENCHMARK(BM_RideEffects60Pooled4Playing)->Unit(benchmark::kMicrosecond);

}  // namespace
