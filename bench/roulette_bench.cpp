// The perk roulette while its wheel spins, on the shipped game scene: the wheel event started,
// every shown perk held, the first tap given. Reports the time of the roulette's own step of a
// frame and the heap allocations it makes (the target is none).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/core/game_state.h"
#include "game/shop/roulette/perks_roulette.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/ui/nui.h"

namespace {

using bench::ride_bench_world;

struct spinning_roulette {
    ride_bench_world w{120};
    perks_roulette* R = w.g->ROULETTE.get();

    spinning_roulette() {
        for (auto& p : w.g->GSTATE->player_perks) {
            p.hold = 5;
            p.total_limit = std::max(p.total_limit, p.standart + 1);
        }
        w.g->EVENT->start_event(w.content.asset<s_event>("ev_wheel_run"));
        w.step(60);
        R->press_back();
        w.step(30);
    }
};

// The roulette's own step of a spinning frame (target: at most 10 µs).
void BM_roulette_spinning_step(benchmark::State& state) {
    spinning_roulette f;
    long long frames = 0, allocations = 0, worst = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        bench::count_allocations(true);
        f.R->update();
        bench::count_allocations(false);
        const long long made = bench::allocations() - before;
        allocations += made;
        worst = std::max(worst, made);
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_worst_frame"] = static_cast<double>(worst);
    state.counters["spinning"] = f.R->start_roll ? 1 : 0;
}
BENCHMARK(BM_roulette_spinning_step)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
