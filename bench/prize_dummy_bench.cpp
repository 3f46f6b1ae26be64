// Cost of opening one race prize on the cut-scene stage (target: at most 2 ms): the flash and
// sounds, the reward item unlocked and its model copied onto the stage and posed (argument 0),
// or the box of three surprises (argument 1), and the whole progress saved.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/core/game_state.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/screens/prize_dummy.h"
#include "game/shop/item.h"
#include "game/shop/items_race_rewards.h"
#include "game/story/s_main.h"

namespace {

using bench::ride_bench_world;

void BM_prize_open(benchmark::State& state) {
    ride_bench_world w;
    nui_special_place_cutscene* p = w.g->NUIplacecutscene.get();
    s_main* story = G::get(&G::STORY);
    items_race_rewards* R = story ? story->race_rewards : nullptr;
    if (!p || !R || R->ITEMS.empty()) {
        state.SkipWithError("no cut-scene player or race rewards");
        return;
    }
    p->root = w.world.createObject("bench_stage")->transform();
    // The dummy is kept off so that it opens only when the benchmark calls it.
    eng::GameObject* holder = w.world.createObject("bench_prize");
    holder->setActive(false);
    auto* d = holder->addComponent<prize_dummy>();
    d->x3box = w.content.findTemplate("prize_x3box");
    const bool box = state.range(0) == 1;

    bench::frame_allocations allocs;
    for (auto _ : state) {
        state.PauseTiming();
        for (item* it : R->ITEMS) it->open = false;
        R->surprize_boxes_culldown = box ? 0 : 2;
        state.ResumeTiming();
        allocs.frame([&] { d->start(); });
        // The copy goes again, outside what is measured, so that the stage does not grow.
        state.PauseTiming();
        for (auto& a : p->obj_all)
            if (a) w.world.destroy(a->gameObject());
        p->obj_all.clear();
        p->obj_vertical.clear();
        w.world.objects().collectGarbage();
        state.ResumeTiming();
    }
    allocs.report(state);
}
BENCHMARK(BM_prize_open)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
