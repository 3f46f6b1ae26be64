// The ride HUD's per-frame step: the warning arrows placed for a dozen threats behind the hero
// (more than the HUD's eight arrows, so every arrow is handed out and the rest are turned away).
// Reports the time of one update and its heap allocations (the target is none). And a whole HUD
// frame as a ride draws nothing: the screen groups' step with the arrows, a dozen state labels
// rebuilt, eight info texts flying, the message window following the hero, and the canvas's
// layout (a frame nobody draws builds no draw list) (targets: 0.1 ms and no allocation). And a
// frame of the enemy gun-aiming gauge.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/ui/CanvasSystem.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/ui/nui_game.h"
#include "game/ui/nui_infopart.h"
#include "game/ui/nui_pl_state_controller_v2.h"
#include "game/world/allert_marker.h"

using bench::ride_bench_world;

namespace {

void BM_check_allert_markers_12(benchmark::State& state) {
    ride_bench_world w;
    nui_game* hud = w.g->NUIgame.get();
    const eng::Vec3 hero = w.PL->bikerS->transform()->position();
    for (int k = 0; k < 12; ++k) {
        eng::GameObject* go = w.world.createObject("threat");
        go->transform()->setPosition(hero + eng::Vec3{-2.0f - static_cast<float>(k), 0, 0.5f * static_cast<float>(k % 5) - 1});
        go->addComponent<allert_marker>();
    }
    hud->check_allert_markers();
    long long runs = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        bench::count_allocations(true);
        hud->check_allert_markers();
        bench::count_allocations(false);
        allocations += bench::allocations() - before;
        ++runs;
    }
    state.counters["allocs_per_update"] = runs ? static_cast<double>(allocations) / static_cast<double>(runs) : 0.0;
    state.counters["arrows_on"] = static_cast<double>(hud->old_am + 1);
}
BENCHMARK(BM_check_allert_markers_12)->Unit(benchmark::kMicrosecond);

void BM_hud_frame(benchmark::State& state) {
    ride_bench_world w;
    nui* ui = w.g->NUI.get();
    message* M = w.g->MESSAGE.get();
    nui_controller* NC = w.g->NUIcontroller.get();
    // Twelve labels: the HUD's own and copies of them beside it.
    std::vector<nui_pl_state_controller_v2*> labels = w.g->NUIgame->gameObject()->getComponentsInChildren<nui_pl_state_controller_v2>();
    const size_t own = labels.size();
    for (size_t i = 0; labels.size() < 12 && own > 0; ++i) {
        eng::GameObject* copy = w.world.instantiate(labels[i % own]->gameObject(), labels[i % own]->transform()->parent());
        labels.push_back(copy->getComponent<nui_pl_state_controller_v2>());
    }
    for (int i = 0; i < 8; ++i) NC->add_info_part("<size=30>+" + std::to_string(i) + "</size>", eng::Vec3{0, -40.0f * static_cast<float>(i), 0}, 1e6f, "yellow");
    M->show("car_help_asking", false, "car_help_asking1", w.PL->bikerS->transform(), eng::Vec3{0, 0.75f, 0});
    std::vector<nui_infopart*> texts;
    for (auto& t : NC->info_parts)
        if (t && t->gameObject()->activeInHierarchy()) texts.push_back(t.get());
    eng::CanvasSystem& canvas = w.world.system<eng::CanvasSystem>();
    auto frame = [&] {
        ui->update();
        M->update();
        for (nui_infopart* t : texts) t->update();
        for (nui_pl_state_controller_v2* l : labels) l->UpdateTXT();
        canvas.canvas(w.world);
    };
    for (int i = 0; i < 10; ++i) frame();
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame(frame);
    allocs.report(state);
    state.counters["labels"] = static_cast<double>(labels.size());
    state.counters["info_texts"] = static_cast<double>(texts.size());
    state.counters["window_on"] = M->GO && M->GO->activeSelf() ? 1 : 0;
}
BENCHMARK(BM_hud_frame)->Unit(benchmark::kMicrosecond);

// One frame of the HUD's enemy gun-aiming gauge while it swings (target: well under a
// microsecond and no allocation).
void BM_ene_gun_aiming_frame(benchmark::State& state) {
    ride_bench_world w;
    nui_ene_gun_aiming* ind = w.g->NUIgame->ENE_GUN_AIMING.get();
    if (!ind) {
        state.SkipWithError("the HUD has no gun-aiming gauge");
        return;
    }
    ind->onEnable();
    ind->vel_lvl = 3;
    for (int i = 0; i < 10; ++i) ind->update();
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame([&] { ind->update(); });
    allocs.report(state);
    state.counters["X"] = ind->X;
}
BENCHMARK(BM_ene_gun_aiming_frame)->Unit(benchmark::kNanosecond);

}  // namespace
