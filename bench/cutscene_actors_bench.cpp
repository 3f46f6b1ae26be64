// The cut-scene stage on the shipped game scene: four shipped stage actors (two on each side)
// easing towards places that change every half second, and the speech bubble open on a line.
// Reports the time of the actors' and the bubble's own step of a frame, and the heap
// allocations of that step (the target is none) and of a whole frame with the actors animating,
// beside the same frames without the stage (the riding scene's own allocations show in both).
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/player/biker.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_cutscene_bubble.h"

namespace {

using bench::ride_bench_world;

struct stage_with_actors {
    ride_bench_world w{300};
    nui_cutscene_obj* actors[4] = {};
    nui_cutscene_bubble* bubble = nullptr;
    int frame = 0;

    stage_with_actors() {
        eng::Transform* stage = w.world.createObject("stage")->transform();
        const char* templates[] = {"cs_motel_keeper", "cs_tavern_woman", "cs_biker", "cs_monster"};
        for (int i = 0; i < 4; ++i) {
            eng::GameObject* go = w.world.instantiate(w.content.findTemplate(templates[i]), stage);
            if (biker* b = go->getComponent<biker>()) b->setEnabled(false);  // a showcase copy, as the steps make it
            auto* a = go->addComponent<nui_cutscene_obj>();
            a->x_side = i < 2 ? -1 : 1;
            a->ang = a->ang_go = static_cast<float>(a->x_side) * 90;
            a->TR = go->transform();
            actors[i] = a;
        }
        eng::GameObject* bgo = w.world.createObject("speakBUB");
        bubble = bgo->addComponent<nui_cutscene_bubble>();
        bubble->TR = bgo->transform();
        bubble->tail = w.world.createObject("tail", bgo->transform())->transform();
        bubble->IMR1 = bgo->addComponent<eng::Image>();
        bubble->IMR2 = w.world.createObject("rim", bgo->transform())->addComponent<eng::Image>();
        bubble->TXT = w.world.createObject("text", bgo->transform())->addComponent<eng::Text>();
        bubble->add_request("<color=#F6C35CFF> Old Sam:</color> Welcome to the motel, rider.", actors[2]->transform(), true, nullptr);
        w.step(20);
    }
    // New places every half second, so the actors keep easing.
    void move_places() {
        if (frame++ % 30 != 0) return;
        const float shift = (frame / 30) % 2 ? 0.3f : -0.3f;
        for (int i = 0; i < 4; ++i) actors[i]->POS = {0, 0, -0.9f + 0.6f * static_cast<float>(i) + shift};
    }
};

// The four actors' and the open bubble's own step of a frame.
void BM_cutscene_actors_and_bubble_step(benchmark::State& state) {
    stage_with_actors f;
    bench::frame_allocations allocs;
    for (auto _ : state) {
        f.move_places();
        allocs.frame([&] {
            for (nui_cutscene_obj* a : f.actors) a->update();
            f.bubble->update();
        });
    }
    allocs.report(state);
    state.counters["bubble_open"] = f.bubble->start_phase == 1 ? 1 : 0;
}
BENCHMARK(BM_cutscene_actors_and_bubble_step)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// A whole frame of the game scene with the four actors animating and easing and the bubble open.
void BM_cutscene_stage_frame(benchmark::State& state) {
    stage_with_actors f;
    bench::frame_allocations allocs;
    for (auto _ : state) {
        f.move_places();
        allocs.frame([&] { f.w.step(1); });
    }
    allocs.report(state);
}
BENCHMARK(BM_cutscene_stage_frame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The same frames without the stage: what the riding scene behind it costs and allocates.
void BM_cutscene_stage_frame_baseline(benchmark::State& state) {
    ride_bench_world w{320};
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame([&] { w.step(1); });
    allocs.report(state);
}
BENCHMARK(BM_cutscene_stage_frame_baseline)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
