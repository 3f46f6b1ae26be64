// The start of an event, as the fader's callback runs it, until the road builder's ride has
// started: the road trip's theme and schemes, the ride reset, light and atmosphere, the hero's
// bike, rider and passenger, the perks and the start message. Target: 5 ms or less. Arguments:
// 0 the two-trip story event at its first road trip (a bike of its own), 1 at its second (its
// own rider and a passenger), 2 the motel.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/world/road_builder.h"

namespace {

using bench::ride_bench_world;

void BM_start_event(benchmark::State& state) {
    ride_bench_world w;
    const bool place = state.range(0) == 2;
    s_event* ev = w.content.asset<s_event>(place ? "s_event_place_motel" : "ev_tavern_run");
    event_controller* EVENT = w.g->EVENT.get();
    if (!ev || !EVENT) {
        state.SkipWithError("no event");
        return;
    }
    ev->perk_wheel_enable = false;
    for (auto _ : state) {
        ev->cur_roadtrip = state.range(0) == 1 ? 1 : 0;
        w.g->BLD->GAME_START = false;
        EVENT->start_event(ev);
        benchmark::DoNotOptimize(w.g->BLD->GAME_START);
        state.PauseTiming();
        w.step(1);  // the frame after the start, as in the game
        state.ResumeTiming();
    }
    EVENT->current = nullptr;
}
BENCHMARK(BM_start_event)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(40);

// A steady ride frame of the two-trip story event: its road trip's parts give each road section
// its road, side and task. The argument is the number of frames ridden before measuring, beyond
// the first 120. Target: no heap allocation.
void BM_ride_frame_event(benchmark::State& state) {
    ride_bench_world w;
    s_event* ev = w.content.asset<s_event>("ev_tavern_run");
    if (!ev || !w.g->EVENT) {
        state.SkipWithError("no event");
        return;
    }
    ev->perk_wheel_enable = false;
    ev->cur_roadtrip = 0;
    w.g->EVENT->start_event(ev);
    w.step(static_cast<int>(state.range(0)));  // the pools and buffers have grown
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame([&] { w.step(1); });
    allocs.report(state);
    w.g->EVENT->current = nullptr;
}
BENCHMARK(BM_ride_frame_event)->Arg(120)->Arg(1200)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
