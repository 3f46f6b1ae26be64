// The ride HUD's per-frame step: the warning arrows placed for a dozen threats behind the hero
// (more than the HUD's eight arrows, so every arrow is handed out and the rest are turned away).
// Reports the time of one update and its heap allocations (the target is none).
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/ui/nui_game.h"
#include "game/world/allert_marker.h"

using bench::ride_bench_world;

namespace {

void BM_check_allert_markers_12(benchmark::State& state) {
    ride_bench_world w;
    nui_game* hud = w.g->NUIgame.get();
    const eng::Vec3 hero = w.PL->bikerS->transform()->position();
    for (int k = 0; k < 12; ++k) {
        eng::GameObject* go = w.world.createObject("threat");
        go->transform()->setPosition(hero + eng::Vec3{-2.0f - static_cast<float>(k), 0, 0.5f * static_cast<float>(k % 5) - 1});
        go->addComponent<allert_marker>();
    }
    hud->check_allert_markers();
    long long runs = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        bench::count_allocations(true);
        hud->check_allert_markers();
        bench::count_allocations(false);
        allocations += bench::allocations() - before;
        ++runs;
    }
    state.counters["allocs_per_update"] = runs ? static_cast<double>(allocations) / static_cast<double>(runs) : 0.0;
    state.counters["arrows_on"] = static_cast<double>(hud->old_am + 1);
}
BENCHMARK(BM_check_allert_markers_12)->Unit(benchmark::kMicrosecond);

}  // namespace
