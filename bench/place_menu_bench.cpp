// The place event menu with eight buttons: rebuilding the list (offer order, seeding, a copy of
// the button template each; target 1 ms or less), and one menu frame while the player drags the
// carousel (the menu's step and its buttons'; target 20 us or less, no heap allocation).
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/input/Input.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/s_main.h"
#include "game/story/special_place_slider.h"
#include "game/ui/nui.h"
#include "game/ui/nui_drag_scroll.h"

namespace {

using bench::ride_bench_world;

// Four more waiting messages make the shipped menu's four buttons eight.
special_place_slider* eight_button_menu(ride_bench_world& w) {
    s_main* story = w.g->STORY;
    special_place_slider* menu = w.g->SPSLIDER.get();
    if (!story || !menu) return nullptr;
    for (const char* name : {"ev_p1_jeeps", "ev_p1_new_gun", "ev_p1_convoy", "ev_p2_airport"})
        if (s_event* ev = w.content.asset<s_event>(name)) story->messages.push_back(ev);
    return menu;
}

void BM_place_menu_update_btns_list(benchmark::State& state) {
    ride_bench_world w;
    special_place_slider* menu = eight_button_menu(w);
    if (!menu) {
        state.SkipWithError("no menu");
        return;
    }
    for (auto _ : state) {
        menu->update_btns_list();
        benchmark::DoNotOptimize(menu->btns.size());
        state.PauseTiming();
        w.step(1);  // the old buttons are freed at the end of the frame
        state.ResumeTiming();
    }
    state.counters["buttons"] = static_cast<double>(menu->btns.size());
}
BENCHMARK(BM_place_menu_update_btns_list)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_place_menu_drag_frame(benchmark::State& state) {
    ride_bench_world w;
    special_place_slider* menu = eight_button_menu(w);
    if (!menu || !w.g->NUI) {
        state.SkipWithError("no menu");
        return;
    }
    w.g->NUI->show_group("special_place");
    eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Began, {150, 380}));
    w.step(1);
    // A finger held on the carousel, moving it a little every frame, round and round.
    auto drag_frame = [&] {
        menu->sliderSR->drag_by(3);
        menu->update();
        for (auto& b : menu->btns)
            if (b) b->update();
    };
    for (int i = 0; i < 120; ++i) drag_frame();
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame(drag_frame);
    allocs.report(state);
    state.counters["buttons"] = static_cast<double>(menu->btns.size());
    eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Ended, {150, 380}));
    w.step(1);
}
BENCHMARK(BM_place_menu_drag_frame)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace
