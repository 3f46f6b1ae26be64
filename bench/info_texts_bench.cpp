// The info texts' share of a ride frame: all ten texts of the ring flying at once (their per-frame
// steps only, each lifting the texts stacked above it), and a coin added to the live coin text.
// Heap allocations are counted per frame; the flight's target is none.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_infopart.h"

namespace {

void BM_info_texts_frame(benchmark::State& state) {
    bench::ride_bench_world w;
    nui_controller* C = w.g->NUIcontroller.get();
    for (size_t i = 0; i < C->info_parts.size(); ++i) C->add_info_part("<size=25>text</size>", 1e9f, "red");
    std::vector<nui_infopart*> texts;
    for (const auto& P : C->info_parts) texts.push_back(P.get());
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state)
        for (nui_infopart* P : texts) P->update();
    bench::count_allocations(false);
    state.counters["texts"] = static_cast<double>(texts.size());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_info_texts_frame)->Unit(benchmark::kMicrosecond);

// A coin pick-up rebuilds the coin text (a few short strings), once per coin, not per frame.
void BM_coin_text_add(benchmark::State& state) {
    bench::ride_bench_world w;
    nui_controller* C = w.g->NUIcontroller.get();
    C->add_coin_infopart(1);
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) C->add_coin_infopart(1);
    bench::count_allocations(false);
    state.counters["allocs_per_coin"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_coin_text_add)->Unit(benchmark::kMicrosecond);

}  // namespace
