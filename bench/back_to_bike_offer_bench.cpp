// The back-to-bike offer while it counts down over a knocked-off hero on the shipped game scene,
// and the slow-down of the world while he lies. Reports the time of the offer's own step, of the
// time-scale step and of the whole frame, and the heap allocations each makes (the target is none).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/screens/nui_back_to_bike_ads.h"
#include "game/screens/nui_back_to_bike_timescale.h"
#include "game/ui/nui.h"

namespace {

using bench::ride_bench_world;

// The hero knocked off with his life used up, the offer shown and counting.
struct counting_offer {
    ride_bench_world w{120};
    nui_back_to_bike_ads* offer = nullptr;
    nui_back_to_bike_timescale* slow = nullptr;

    counting_offer() {
        biker* hero = w.PL->bikerS.get();
        hero->OBJ->life_prop_ID->count = 0;
        hero->KILL();
        w.step(40);
        eng::GameObject* group = w.world.find("ui/groups/back_to_bike_ads");
        slow = group->getComponent<nui_back_to_bike_timescale>();
        offer = w.world.find("ui/groups/back_to_bike_ads/screen")->getComponent<nui_back_to_bike_ads>();
    }
    // The countdown never runs out: back to its start before it would.
    void rewind() {
        if (offer->timer_time < 1) offer->timer_time = nui_back_to_bike_ads::countdown_seconds;
    }
};

template <class Frame>
void run(benchmark::State& state, counting_offer& f, Frame frame) {
    bench::frame_allocations allocs;
    for (auto _ : state) {
        allocs.frame(frame);
        f.rewind();
    }
    allocs.report(state);
    state.counters["offer_shown"] = f.offer->isActiveAndEnabled() ? 1 : 0;
}

// The offer's own step of a counting frame.
void BM_back_to_bike_offer_step(benchmark::State& state) {
    counting_offer f;
    run(state, f, [&] { f.offer->update(); });
}
BENCHMARK(BM_back_to_bike_offer_step)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// The time-scale step while the hero lies.
void BM_back_to_bike_timescale_step(benchmark::State& state) {
    counting_offer f;
    run(state, f, [&] { f.slow->update(); });
}
BENCHMARK(BM_back_to_bike_timescale_step)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// A whole frame of the game behind the counting offer.
void BM_back_to_bike_offer_frame(benchmark::State& state) {
    counting_offer f;
    run(state, f, [&] { f.w.step(1); });
}
BENCHMARK(BM_back_to_bike_offer_frame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
