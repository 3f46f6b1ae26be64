// The cost of one frame of a meteor rain in the game's own scene: the hub's meteor and marker
// effects stepped one frame with four meteors in the air, launched a quarter of their flight
// apart, so that one strikes the road (a collision, its blast) every fifteen frames. The world
// itself is not stepped, so the figure is the rain's share of a frame. Allocations are counted
// per frame.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/player/biker.h"
#include "game/player/player.h"

namespace {

void BM_meteor_rain_frame(benchmark::State& state) {
    bench::ride_bench_world w(60);
    eng::ParticleSystem* rock = w.g->get_effect("meteor");
    eng::ParticleSystem* point = w.g->get_effect("meteor_point");
    if (!rock || !point) {
        state.SkipWithError("the scene has no meteor effects");
        return;
    }
    const float hero_x = w.PL->bikerS->transform()->position().x;
    const float dt = 1.0f / 60.0f;
    // Launches as the rain makes them: a marked point on the road ahead, the meteor above it.
    auto launch = [&](int k) {
        const eng::Vec3 T = w.g->line_pos(hero_x + 24 + static_cast<float>(k % 4));
        const float z = eng::Random::range(-4.0f, 4.0f);
        w.g->add_effect("meteor", T + eng::Vec3{13, 20, z - 5}, 1);
        w.g->add_effect("meteor_point", T + eng::Vec3{0, 0, z}, 1);
    };
    // Four in flight before timing starts.
    long long frame = 0;
    for (; frame < 60; ++frame) {
        if (frame % 15 == 0) launch(static_cast<int>(frame / 15));
        rock->simulate(dt);
        point->simulate(dt);
    }
    long long frames = 0, strikes = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        if (frame % 15 == 0) launch(static_cast<int>(frame / 15));
        rock->simulate(dt);
        point->simulate(dt);
        strikes += static_cast<long long>(rock->collisionEvents().size());
        ++frame;
        ++frames;
    }
    bench::count_allocations(false);
    state.counters["in_flight"] = rock->particleCount();
    state.counters["strikes_per_frame"] = static_cast<double>(strikes) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_meteor_rain_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
