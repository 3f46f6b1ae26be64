// One frame of a race under way: the shipped race event's task in the held slot with the hero and
// its three racers riding, the racers' rules and the ranking of the four bikes (target: 0.1 ms a
// frame, no heap allocation once the race runs; drawing off).
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/story/event_controller.h"
#include "game/story/s_event_race.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_racing.h"

namespace {

void BM_race_frame(benchmark::State& state) {
    bench::ride_bench_world w(1);
    s_event_race* race = w.content.asset<s_event_race>("race_countryside");
    event_controller* EV = w.g->EVENT.get();
    task_controller* TASK = w.g->TASK.get();
    if (!race || !EV || !TASK) {
        state.SkipWithError("the content has no race event");
        return;
    }
    EV->current = race;
    race->special_start_event();
    task_racing* t = TASK->holded_task ? TASK->holded_task->get_task_racing() : nullptr;
    if (!t || t->racers.size() != 3) {
        state.SkipWithError("the race did not start with three racers");
        return;
    }
    // The countdown and a second of racing.
    for (int i = 0; i < 600 && t->start_timer < 99; ++i) w.step(1);
    w.step(60);
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame([&] { t->update_holded_task(); });
    allocs.report(state);
    state.counters["bikes_ranked"] = static_cast<double>(t->order.size());
}

}  // namespace

BENCHMARK(BM_race_frame)->Unit(benchmark::kMicrosecond);
