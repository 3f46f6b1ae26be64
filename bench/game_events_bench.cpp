// The game-event sink during a ride (target 0.2 us a report, report only): a report that matches
// nothing while a road trip with a win event and three fail events runs and a combat waits for a
// challenge of another name, the common case of every pick-up and hit. No report allocates.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"

namespace {

using bench::ride_bench_world;

// Arg 0: a fixed name as the coin reports it; arg 1: a g_event asset as the debris reports it.
void BM_challenge_event(benchmark::State& state) {
    ride_bench_world w(10);
    arcade* A = w.g->ARCADE.get();
    event_controller* EC = w.g->EVENT.get();
    task_controller* TASK = w.g->TASK.get();
    if (!A || !EC || !TASK) {
        state.SkipWithError("no arcade, event runner or task slots in the scene");
        return;
    }
    std::vector<std::unique_ptr<g_event>> events;
    auto ev = [&](const char* name) {
        events.push_back(std::make_unique<g_event>());
        events.back()->name = name;
        return events.back().get();
    };
    s_roadtrip trip;
    trip.name = "rt_bench";
    trip.win_by_event = ev("ge_reach_tavern");
    trip.fail_by_events = {ev("ge_hero_crashed"), ev("ch_hero_damage"), ev("ge_time_out")};
    s_event event;
    event.name = "ev_bench";
    event.roadtrips = {&trip};
    s_event* was = EC->current;
    EC->current = &event;
    std::unique_ptr<task> held = std::move(TASK->active_task);
    TASK->active_task = std::make_unique<task_combat>();
    TASK->active_task->get_task_combat()->cur_challange = ev("spec_photo_boss");
    const g_event* debris = ev("ge_cone_hit");

    bench::frame_allocations allocs;
    bool answer = false;
    if (state.range(0) == 0) {
        for (auto _ : state) allocs.frame([&] { answer |= A->challenge_event("ch_collect_coins"); });
    } else {
        for (auto _ : state) allocs.frame([&] { answer |= A->challenge_event(debris); });
    }
    benchmark::DoNotOptimize(answer);
    allocs.report(state);
    TASK->active_task = std::move(held);
    EC->current = was;
}
BENCHMARK(BM_challenge_event)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
