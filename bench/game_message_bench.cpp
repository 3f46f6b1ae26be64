// Costs of the message window in the game's own scene: showing a preset of four steps (the
// previous preset's steps ended, the window laid out, switched off and on, the steps started;
// target 20 us), and a ride's frame while that window shows and runs its steps, beside the same
// frame with the window closed (the window itself allocates nothing per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/ui/message.h"
#include "game/ui/message_action.h"
#include "game/ui/message_window.h"

namespace {

using bench::ride_bench_world;

// A step that only counts its calls: the figures are the window's own.
class counting_action : public message_action {
public:
    long long calls = 0;
    void action_start(message_window::_message_action&) override { ++calls; }
    void action_update(message_window::_message_action&) override { ++calls; }
    void action_end(message_window::_message_action&) override { ++calls; }
};

struct message_bench {
    ride_bench_world w;
    message* M = nullptr;
    counting_action steps;
    message_window preset;

    message_bench() {
        M = w.g->MESSAGE.get();
        preset.name = "bench_four_steps";
        preset.TXT = "msg_take_a_photo";  // a localised text, looked up at each show
        preset.show_back = true;
        for (int i = 0; i < 4; ++i) {
            preset.message_actions.emplace_back();
            preset.message_actions.back().MA = &steps;
        }
    }
};

void BM_message_show_four_step_preset(benchmark::State& state) {
    message_bench b;
    for (auto _ : state) {
        b.M->show(&b.preset);
        benchmark::DoNotOptimize(b.M->pos_to_zero);
    }
    state.counters["step_calls_per_show"] = static_cast<double>(b.steps.calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_message_show_four_step_preset)->Unit(benchmark::kMicrosecond);

// Arg 1: the window shows and runs its steps; arg 0: the same ride with the window closed.
void BM_ride_frame_with_message(benchmark::State& state) {
    message_bench b;
    b.M->show(&b.preset);
    if (state.range(0) == 0) b.M->GO->setActive(false);
    b.w.step(30);  // the window is in view and its text laid out once
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame([&] { b.w.step(1); });
    allocs.report(state);
    state.counters["window_on_screen"] = b.M->on_screen() ? 1 : 0;
}
BENCHMARK(BM_ride_frame_with_message)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
