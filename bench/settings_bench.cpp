// Opening the settings screen from the pause screen with four languages: the group switch, the
// selector's place, the four language buttons' looks and the hint's reset (and the switch back
// to the pause screen, which each round needs). Heap allocations are counted per opening.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/core/World.h"
#include "game/core/localization.h"
#include "game/core/locamain.h"
#include "game/ui/nui.h"
#include "game/ui/nui_lang_btn.h"
#include "game/ui/nui_settings.h"

namespace {

void BM_settings_open(benchmark::State& state) {
    bench::ride_bench_world w;
    nui* ui = w.g->NUI.get();
    nui_settings* screen = w.g->NUISETS.get();
    localization* loc = w.g->LOC.get();
    loc->LOCAMAIN->Languages = {"English", "Russian", "German", "French"};
    loc->prepare();
    for (auto& b : screen->nui_lang_btns) w.world.destroy(b->gameObject());
    screen->nui_lang_btns.clear();
    screen->load_langs();
    ui->show_group("pause");
    ui->show_group("settings");
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        ui->show_group("pause");
        ui->show_group("settings");
    }
    bench::count_allocations(false);
    state.counters["languages"] = static_cast<double>(screen->nui_lang_btns.size());
    state.counters["allocs_per_open"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_settings_open)->Unit(benchmark::kMicrosecond);

}  // namespace
