// The cut-scene player in the game's own scene (report only): one driver frame with four side
// actors easing into place, the bubble open and the background tint running (target 20 us, no
// heap allocation once it runs), and showing the cut-scene group with four actors copied onto
// the stage, then leaving it (target 3 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/core/World.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/screens/nui_cutscene_bubble.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/ui/nui.h"

namespace {

using bench::ride_bench_world;

// An actor template: a plain box on a stage actor.
eng::GameObject* actor_template(ride_bench_world& w) {
    eng::GameObject* t = w.world.createObject("bench_actor");
    t->addComponent<nui_cutscene_obj>();
    t->setActive(false);
    return t;
}

void add_actors(ride_bench_world& w, nui_special_place_cutscene& cs, const eng::GameObject* tmpl, int count) {
    for (int i = 0; i < count; ++i) {
        eng::GameObject* go = w.world.instantiate(tmpl, cs.root.get());
        go->setActive(true);
        auto* o = go->getComponent<nui_cutscene_obj>();
        o->x_side = i < count / 2 ? -1 : 1;
        o->POS = {0, 0, i < count / 2 ? -3.0f : 3.0f};
        cs.obj_all.push_back(o);
        cs.obj_horizontal.push_back(o);
    }
}

void BM_cutscene_frame(benchmark::State& state) {
    ride_bench_world w(10);
    nui_special_place_cutscene* cs = w.g->NUIplacecutscene.get();
    auto script = std::make_unique<place_cutscene>();
    script->name = "bench_cutscene";
    script->EVS.resize(1);
    cs->play_cutscene(script.get());
    w.step(10);  // the still has faded in
    add_actors(w, *cs, actor_template(w), 4);
    if (cs->speakBUB) cs->speakBUB->add_request("bench line", cs->obj_all.front()->transform(), true, nullptr);
    cs->hold_timer = 1e9f;  // the script holds: the frame is the driver's alone
    w.step(5);
    bench::frame_allocations allocs;
    for (auto _ : state) {
        if (cs->bgrCOLORphase >= 1) cs->bgrCOLORphase = 0;  // the tint keeps running
        for (const auto& o : cs->obj_horizontal) o->POS.z = -o->POS.z;  // and the actors keep easing
        allocs.frame([&] {
            cs->update();
            for (const auto& o : cs->obj_all) o->update();
            if (cs->speakBUB) cs->speakBUB->update();
        });
    }
    allocs.report(state);
}
BENCHMARK(BM_cutscene_frame)->Unit(benchmark::kMicrosecond);

void BM_cutscene_show_group(benchmark::State& state) {
    ride_bench_world w(10);
    nui_special_place_cutscene* cs = w.g->NUIplacecutscene.get();
    nui* ui = w.g->NUI.get();
    auto script = std::make_unique<place_cutscene>();
    script->name = "bench_cutscene";
    script->EVS.resize(1);
    cs->CUTSCENES.push_back(script.get());
    const eng::GameObject* tmpl = actor_template(w);
    for (auto _ : state) {
        cs->play_cutscene("bench_cutscene");
        add_actors(w, *cs, tmpl, 4);
        ui->show_group("special_place");  // leaving clears the stage
        w.world.step(0);                  // destroyed objects go
    }
}
BENCHMARK(BM_cutscene_show_group)->Unit(benchmark::kMicrosecond);

}  // namespace
