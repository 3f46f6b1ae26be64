// The in-ride camera cut-scene (report only): one frame of the shipped jeep cut-scene held in its
// chase part (follow target, curves, shake, the message check, the bound update events), as the
// camera rig runs it; target 5 us and no heap allocation once it runs.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/story/s_roadtrip_cutscene.h"

namespace {

using bench::ride_bench_world;

void BM_roadtrip_cutscene_frame(benchmark::State& state) {
    ride_bench_world w(60);
    s_roadtrip_cutscene* scene = w.content.asset<s_roadtrip_cutscene>("roadtrip_intro_jeep");
    if (!scene || scene->parts.size() < 2) {
        state.SkipWithError("no cut-scene \"roadtrip_intro_jeep\" with a chase part");
        return;
    }
    scene->clear();
    scene->debug_loop_part = 1;  // held in the chase part: every frame is a steady one
    for (int i = 0; i < 30; ++i) scene->update();
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame([&] { scene->update(); });
    allocs.report(state);
    scene->debug_loop_part = -1;
}
BENCHMARK(BM_roadtrip_cutscene_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
