// Costs of a ride's frame (logic and physics, no drawing) with enemy bikers beside the hero, each
// kept at his fighting distance by the follow law every frame, as a combat's follow step does.
// Argument: how many bikers (0 for the same ride without them; a combat fields at most 4).
// Target: no heap allocation per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/enemies/ene_biker.h"

namespace {

using bench::ride_bench_world;

void BM_ride_frame_enemy_bikers(benchmark::State& state) {
    ride_bench_world w;
    const char* looks[] = {"ene_biker_raven", "ene_biker_dune"};
    std::vector<ene_biker*> bikers;
    for (int i = 0; i < state.range(0); ++i) {
        eng::GameObject* go = w.g->POOL->get(looks[i % 2]);
        ene_biker* e = go ? go->getComponent<ene_biker>() : nullptr;
        if (!e) {
            state.SkipWithError("no enemy biker in the pool");
            return;
        }
        if (i % 2 == 0) e->prepare_add_back(3);
        else e->prepare_add_front(3);
        bikers.push_back(e);
    }
    auto follow = [&] {
        for (ene_biker* e : bikers) e->follow_mid_dist();
    };
    for (int i = 0; i < 300; ++i) {  // they have caught up or dropped back, and the pools have grown
        follow();
        w.step(1);
    }
    bench::frame_allocations allocs;
    for (auto _ : state) {
        allocs.frame([&] {
            follow();
            w.step(1);
        });
    }
    allocs.report(state);
    int riding = 0;
    for (ene_biker* e : bikers) riding += e->gameObject()->activeInHierarchy() ? 1 : 0;
    state.counters["riding"] = riding;
}
BENCHMARK(BM_ride_frame_enemy_bikers)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
