// The enemy jeep's per-frame step (drive model, dirt, top-part spring, cargo and engine sound) on
// a ride, with a hostage in its cage and a box on its roof, following the hero at its fighting
// distance and changing lanes. Reports the time of the step alone and its heap allocations
// (target: 3 us or less, none).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/core/pool_controller.h"
#include "game/enemies/ene_jeep.h"
#include "game/player/biker.h"
#include "game/player/player.h"

namespace {

void BM_jeep_step(benchmark::State& state) {
    bench::ride_bench_world w;
    w.PL->bikerS->BIKE->ignor_crash = true;
    eng::GameObject* go = w.g->POOL->get("ene_jeep");
    ene_jeep* j = go->getComponent<ene_jeep>();
    j->prepare_add(3, 30);
    j->add_host(w.content.findTemplate("hostage_rider"));
    j->add_item(w.content.findTemplate("airbox_nitro"));
    // The world no longer steps it: the benchmark calls its step once a frame, timed alone.
    j->setEnabled(false);
    const auto frame = [&] {
        w.world.step(1.0f / 60.0f);
        j->follow_mid_dist();
    };
    for (int i = 0; i < 300; ++i) {
        frame();
        j->update();
    }
    bench::frame_allocations allocs;
    double ahead = 0;
    for (auto _ : state) {
        frame();
        const auto t0 = std::chrono::steady_clock::now();
        allocs.frame([&] { j->update(); });
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        ahead += j->TR->position().x - w.PL->bikerS->transform()->position().x;
    }
    allocs.report(state);
    state.counters["gap_to_hero"] = ahead / static_cast<double>(allocs.frames ? allocs.frames : 1);
}
BENCHMARK(BM_jeep_step)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
