// Cost of one call of the cut-scene player's step interpreter (target: at most 1 µs), with its
// log line: a hold (argument 0), a narrator's line into the speech bubble (1), a branch to
// another script (2), an actor stepping onto the stage and off again (3).
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_special_place_cutscene.h"

namespace {

using bench::ride_bench_world;
using K = place_cutscene::ev_type;

void BM_cutscene_next_step(benchmark::State& state) {
    ride_bench_world w;
    nui_special_place_cutscene* p = w.g->NUIplacecutscene.get();
    if (!p) {
        state.SkipWithError("no cut-scene player");
        return;
    }
    p->root = w.world.createObject("bench_stage")->transform();
    eng::GameObject* tpl = w.world.createObject("crate");

    place_cutscene target;
    target.name = "bench_target";
    target.EVS.resize(1);
    place_cutscene script;
    script.name = "bench_script";
    place_cutscene::cs_event e;
    switch (state.range(0)) {
    case 0: e.TYPE = K::wait_time; break;
    case 1:
        e.TYPE = K::npc_speak;
        e.STRING2 = "cs_bench_line";
        break;
    case 2:
        e.TYPE = K::change_cutscene;
        e.PLACE_CUTSCENE1 = &target;
        break;
    default:
        e.TYPE = K::add_obj_left;
        e.PREFAB = tpl;
        e.STRING1 = "bench_actor";
        break;
    }
    script.EVS.push_back(e);
    const bool adds = state.range(0) == 3;

    bench::frame_allocations allocs;
    for (auto _ : state) {
        p->CUTSCENE = &script;
        p->step = 0;
        allocs.frame([&] { p->next_step(); });
        if (adds) {
            // The copy goes again, outside what is measured, so that the stage does not grow.
            state.PauseTiming();
            for (auto& a : p->obj_all)
                if (a) w.world.destroy(a->gameObject());
            p->obj_all.clear();
            p->obj_horizontal.clear();
            w.world.objects().collectGarbage();
            state.ResumeTiming();
        }
    }
    allocs.report(state);
    p->CUTSCENE = nullptr;
}
BENCHMARK(BM_cutscene_next_step)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kNanosecond);

}  // namespace
