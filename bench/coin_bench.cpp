// The coins' share of a ride frame: 100 coins shown ahead of the hero, each spinning and bobbing
// in its late step (placed by world position and Euler angles under the pool's root), and 100
// coins the hero has left far behind (only their angle turns). Only the coins' late steps are
// timed; the hero stands, so none is collected. Target: 10 µs.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/ride_bench_world.h"

namespace {

// state.range(0): where the row of coins starts, in units ahead of the hero (negative: behind him,
// a row he has passed).
void BM_coins_frame(benchmark::State& state) {
    bench::ride_bench_world w;
    bench::grow_coin_ring(w, 100);
    road_builder* B = w.g->BLD.get();
    const float x = w.PL->bikerS->transform()->position().x + static_cast<float>(state.range(0));
    for (size_t i = 0; i < B->coins.size(); ++i) {
        const float at = x + 0.8f * static_cast<float>(i);
        eng::Vec3 p = w.g->line_pos(at);
        p.x = at;  // the road's line stops at its start; the row behind the hero goes on past it
        B->add_coin(p + eng::Vec3{0, 0, (i % 4) * 2.0f - 3});
    }
    std::vector<coin*> shown;
    for (auto& c : B->coins)
        if (c && c->gameObject()->activeInHierarchy()) shown.push_back(c.get());
    for (auto _ : state)
        for (coin* c : shown) c->lateUpdate();
    state.counters["coins"] = static_cast<double>(shown.size());
}
BENCHMARK(BM_coins_frame)->Arg(40)->Arg(-200)->Unit(benchmark::kMicrosecond);

}  // namespace
