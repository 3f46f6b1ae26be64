// The stunt tracker (report only). Its own frame (target 1 us): the close-call and jump checks and
// a wheelie frame, in the ride's game screen with an event that shows every combo; the steady
// case runs timers down between stunts, the busy one counts a close call every 0.3 s, a jump
// every 0.5 s and a wheelie second every second, with their game events and texts. And a steady
// ride frame of the hero on his back wheel (target 0 allocations): the bike's calls, the checks,
// the wheelie seconds and everything else of the ride.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/time/Time.h"
#include "game/story/event_controller.h"
#include "game/story/player_achives_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip.h"
#include "game/ui/nui.h"

namespace {

using bench::ride_bench_world;

// Arg 0: steady; arg 1: busy.
void BM_stunt_tracker_frame(benchmark::State& state) {
    ride_bench_world w(10);
    player_achives_controller* pac = w.PL->PAC.get();
    event_controller* EC = w.g->EVENT.get();
    nui* ui = w.g->NUI.get();
    if (!pac || !EC || !ui) {
        state.SkipWithError("no stunt tracker, event runner or interface in the scene");
        return;
    }
    s_roadtrip trip;
    trip.name = "rt_bench";
    s_event event;
    event.name = "ev_bench";
    event.roadtrips = {&trip};
    event.hide_closecall_combo = event.hide_jump_combo = event.hide_backwheel_combo = false;
    s_event* was = EC->current;
    EC->current = &event;
    ui->show_group("game");
    const bool busy = state.range(0) == 1;
    const float dt = 1.0f / 60.0f;
    eng::Time::clock().deltaTime = dt;

    bench::frame_allocations allocs;
    long long frame = 0;
    for (auto _ : state) {
        allocs.frame([&] {
            if (busy) {
                if (frame % 18 == 0) pac->close_call = 0.2f;
                if (frame % 30 == 0) pac->jump();
                pac->jump_lander = 5;  // the combo goes on
            }
            pac->update();
            pac->add_back_wheel();
            if (!busy && pac->back_wheel > 0.9f) pac->clear_back_wheel();  // no whole second passed
        });
        ++frame;
    }
    allocs.report(state);
    EC->current = was;
}
BENCHMARK(BM_stunt_tracker_frame)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// A ride frame with both buttons held (arg 1: the hero rides on his back wheel, the road's bumps
// end a wheelie now and then) and, to compare, with none (arg 0). Counter: the frames on the back
// wheel.
void BM_ride_frame_on_the_back_wheel(benchmark::State& state) {
    ride_bench_world w(120);
    const bool wheelie = state.range(0) == 1;
    auto press = [&] {
        if (!wheelie) return;
        w.PL->player_btn(-1);
        w.PL->player_btn(1);
    };
    for (int i = 0; i < 60; ++i) {
        press();
        w.step(1);
    }
    bench::frame_allocations allocs;
    long long on_back_wheel = 0;
    for (auto _ : state) {
        allocs.frame([&] {
            press();
            w.step(1);
        });
        on_back_wheel += w.PL->PAC && w.PL->PAC->back_wheel > 0;
    }
    allocs.report(state);
    state.counters["frames_on_back_wheel"] = static_cast<double>(on_back_wheel);
}
BENCHMARK(BM_ride_frame_on_the_back_wheel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
