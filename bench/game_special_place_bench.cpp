// Costs of a ride's frame (logic and physics, no drawing) with the special-place task: the
// approach over the slow zone before the place, and the place's arrival while its timeline runs
// (bike and camera along the trails), and the place screen after it (its menu and its tilt view
// following the device). Target for all: no heap allocation per frame.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/story/place.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/tasks/task_special_place.h"
#include "game/world/road_builder.h"

namespace {

using bench::ride_bench_world;

// Argument 1: the approach, the place kept 30 ahead of the hero (inside the slow zone, short of
// the finish screen). Argument 2: the arrival, its timeline kept running. Argument 0: the same
// ride without the task, for comparison.
void BM_ride_frame_special_place(benchmark::State& state) {
    ride_bench_world w;
    task_controller* TASK = w.g->TASK.get();
    w.g->BLD->force_hold_tasks = true;  // no road task over the place's
    TASK->clear_slots();
    TASK->start_task("task_sp_motel");
    task_special_place* t = TASK->active_task ? TASK->active_task->get_task_special_place() : nullptr;
    place* P = t ? t->PLACE.get() : nullptr;
    if (!P) {
        state.SkipWithError("no special place");
        return;
    }
    bike* B = w.PL->bikerS->BIKE.get();
    const bool arrival = state.range(0) == 2;
    const bool with_task = state.range(0) != 0;
    auto keep_going = [&] {
        if (!with_task) return;
        if (arrival) {
            if (P->timer_look_at > 1) P->timer_look_at = 0.1f;
        } else {
            P->transform()->setPosition(B->transform()->position() + eng::Vec3{30, 0, 0});
        }
    };
    if (arrival) t->start_special_place_entrance();
    if (!with_task) TASK->clear_slots();
    for (int i = 0; i < 120; ++i) {  // the pools and buffers have grown
        keep_going();
        w.step(1);
    }
    bench::frame_allocations allocs;
    for (auto _ : state) {
        keep_going();
        allocs.frame([&] { w.step(1); });
    }
    allocs.report(state);
    state.counters["in_place"] = with_task && arrival ? 1 : 0;
    state.counters["speed_limit"] = B->prop_speed_limit;
}
BENCHMARK(BM_ride_frame_special_place)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The place screen shown, the phone swaying a little every frame so that the view keeps moving.
void BM_place_screen_frame(benchmark::State& state) {
    ride_bench_world w;
    w.g->TASK->clear_slots();
    w.g->NUI->show_group("special_place");
    int n = 0;
    auto sway = [&] {
        const float s = static_cast<float>(n++ % 60) / 60.0f - 0.5f;
        eng::Input::queue(eng::InputEvent::accelerationEvent({0.3f * s, -0.2f * s, -1}));
    };
    for (int i = 0; i < 120; ++i) {
        sway();
        w.step(1);
    }
    bench::frame_allocations allocs;
    for (auto _ : state) {
        sway();
        allocs.frame([&] { w.step(1); });
    }
    allocs.report(state);
    eng::Input::reset();
}
BENCHMARK(BM_place_screen_frame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
