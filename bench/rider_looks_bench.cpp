// The hero's shield and the riders' looks in the shipped game scene, the hero riding: one frame's
// step of the shield's orbit and of the faces and hair of 8 riders, called directly so that the
// figure is theirs alone, with the heap allocations they make (the target is none).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/player/_faces.h"
#include "game/player/biker.h"
#include "game/player/biker_hair.h"
#include "game/player/player.h"
#include "game/player/shield.h"

namespace {

struct looks_world : bench::ride_bench_world {
    std::vector<_faces*> faces;
    std::vector<biker_hair*> hair;

    looks_world()
        : ride_bench_world(120, [](ride_bench_world& w) {
              w.g->GSTATE->set_player_perks_greater("shield", 3);
              w.g->GSTATE->update_game_props();
              const char* riders[] = {"biker_nomad", "biker_ghost"};
              for (int i = 0; i < 7; ++i) w.world.instantiate(w.content.findTemplate(riders[i % 2]));
          }) {
        for (biker* b : world.findComponents<biker>()) {
            if (b->FACES) faces.push_back(b->FACES.get());
            if (biker_hair* h = b->gameObject()->getComponentInChildren<biker_hair>()) hair.push_back(h);
        }
    }
};

void BM_shield_and_looks_of_8_riders(benchmark::State& state) {
    looks_world w;
    shield* S = w.g->PL->SHIELD.get();
    long long calls = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        S->lateUpdate();
        for (_faces* f : w.faces) f->update();
        for (biker_hair* h : w.hair) h->update();
        ++calls;
    }
    bench::count_allocations(false);
    state.counters["riders"] = static_cast<double>(w.faces.size());
    state.counters["hair_bones"] = static_cast<double>(w.hair.size());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_shield_and_looks_of_8_riders)->Unit(benchmark::kMicrosecond);

}  // namespace
