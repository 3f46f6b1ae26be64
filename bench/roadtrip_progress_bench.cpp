// The event runner's answers to the road builder at one section end of a running road trip: the
// hold rule, the tunnel, the next part (with its road) and the side the theme controller asks for
// (target: 5 us, no heap allocation; report only).
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"

namespace {

void BM_roadtrip_section_end(benchmark::State& state) {
    bench::ride_bench_world w(1);
    event_controller* EV = w.g->EVENT.get();
    s_event* ev = w.content.asset<s_event>("ev_rules_repit");
    if (!EV || !ev) {
        state.SkipWithError("the content has no looping road trip");
        return;
    }
    EV->current = ev;
    ev->cur_roadtrip = 0;
    ev->cur_roadtrip_part = 0;
    bench::frame_allocations allocs;
    int held = 0;
    for (auto _ : state)
        allocs.frame([&] {
            held += EV->wait_4_fin_screen();
            benchmark::DoNotOptimize(EV->get_tunnel());
            EV->next_roadtrip_part();
            benchmark::DoNotOptimize(EV->cur_road_trip_part_side());
        });
    allocs.report(state);
    state.counters["held"] = held;
    EV->current = nullptr;
}

}  // namespace

BENCHMARK(BM_roadtrip_section_end)->Unit(benchmark::kMicrosecond);
