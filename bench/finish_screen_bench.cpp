// The finish screen while it counts its lines up: six lines (collected gold, a gold reward, two
// heroism lines and two other rewards) on the shipped game scene, the hero taken to the roadside
// by the autopilot and stopped there. Reports the time of the screen's own step of a frame and of
// the whole frame, and the heap allocations each makes (the target is none).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/shop/item_type_presets.h"
#include "game/story/fin_roadtrip.h"
#include "game/ui/nui.h"

namespace {

using bench::ride_bench_world;

// The screen opened over six lines and run until its count-up has begun.
struct counting_finish {
    ride_bench_world w{120};
    fin_roadtrip* fin = w.g->FINRT.get();

    counting_finish() {
        fin->reset_statlines();
        fin->add_statline_collected_gold(37);
        fin->add_statline("gold", "reward", 150);
        fin->add_statline("heroism", "reward", 400);
        fin->add_statline("heroism", "bonus", 25);
        fin->add_statline("special", "shield", 1);
        fin->add_statline("special", "life", 2);
        w.g->NUI->show_group("fin_roadtrip");
        for (int i = 0; i < 1200 && !(fin->stats_gold_GO && fin->stats_gold_GO->activeSelf()); ++i) w.step(1);
    }
    // The lines are counted over and over: before the last one ends, back to the first.
    void rewind() {
        if (fin->cur_statline < static_cast<int>(fin->statlines.size()) - 1) return;
        fin->cur_statline = 0;
        fin->cur_statline_phase = 0;
        for (auto& l : fin->statlines) l.old_count = l.booked = 0;
    }
};

template <class Frame>
void run(benchmark::State& state, counting_finish& f, Frame frame) {
    bench::frame_allocations allocs;
    for (auto _ : state) {
        allocs.frame(frame);
        f.rewind();
    }
    allocs.report(state);
    state.counters["lines"] = static_cast<double>(f.fin->statlines.size());
}

// The screen's own late step of a counting frame (target: at most 50 µs).
void BM_finish_screen_count_up_step(benchmark::State& state) {
    counting_finish f;
    f.w.step(1);
    run(state, f, [&] { f.fin->lateUpdate(); });
}
BENCHMARK(BM_finish_screen_count_up_step)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// A whole frame of the game while the screen counts.
void BM_finish_screen_count_up_frame(benchmark::State& state) {
    counting_finish f;
    run(state, f, [&] { f.w.step(1); });
}
BENCHMARK(BM_finish_screen_count_up_frame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
