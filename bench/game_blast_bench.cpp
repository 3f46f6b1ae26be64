// Costs of blasts in the game's own scene with six enemy riders ahead of the hero: the nitro ram's
// hit force, which the ram calls every frame while the flame is up; a blast among the riders; and
// a ride frame while the hero's bike smokes on low life. Allocations are counted per call/frame.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/effects.h"
#include "game/player/player.h"
#include "game/world/obj.h"

namespace {

struct blast_bench_world : bench::ride_bench_world {
    effects* EF = nullptr;
    std::vector<biker*> enemies;

    blast_bench_world() : ride_bench_world(60) {
        EF = g->EF.get();
        const char* riders[] = {"biker_nomad", "biker_ghost"};
        const char* models[] = {"bike_dune", "bike_raven"};
        for (int i = 0; i < 6; ++i) {
            eng::GameObject* copy = world.instantiate(content.findTemplate(riders[i % 2]));
            biker* r = copy->getComponent<biker>();
            r->BIKE_prefab = content.findTemplate(models[i % 2]);
            r->OBJ->ene = true;
            step(1);
            if (r->BIKE) {
                r->BIKE->transform()->setPosition(hero_pos() + eng::Vec3{8.0f + 0.3f * i, 0, 0.4f * (i % 3) - 0.4f});
                r->BIKE->start_autopilot(true, false);
            }
            enemies.push_back(r);
        }
        step(10);
    }
    eng::Vec3 hero_pos() const { return PL->bikerS->transform()->position(); }
};

void BM_nitro_ram_hit_force(benchmark::State& state) {
    blast_bench_world w;
    bike* B = w.PL->bikerS->BIKE.get();
    const eng::Vec3 v = B->OBJ->veloc;
    long long calls = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        // The hero's ram: nobody within 1.1 of him, as on most frames of a ram.
        benchmark::DoNotOptimize(w.EF->add_hit_force(B->transform()->position(), 1.1f, v, -1, false, "nitro"));
        ++calls;
    }
    bench::count_allocations(false);
    state.counters["objs"] = static_cast<double>(w.PL->objs.size());
    state.counters["allocs_per_call"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_nitro_ram_hit_force)->Unit(benchmark::kMicrosecond);

void BM_bang_among_riders(benchmark::State& state) {
    blast_bench_world w;
    // At the first rider's aiming point (his bike's), with the others within the range of 3.
    obj* first = w.enemies[0]->OBJ.get();
    const eng::Vec3 at = first->aiming_point ? first->aiming_point->position() : first->transform()->position();
    long long calls = 0, hits = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        // Every rider alive and out of his cooldown again, so each blast hits them all.
        for (biker* e : w.enemies) {
            e->OBJ->life_prop_ID->count = 100;
            e->OBJ->culldown = 0;
        }
        w.PL->nitro_hit_culldown = 0;
        w.EF->bang(at.x, at.y, at.z, 3, 0, "bomb");
        ++calls;
        hits = 0;
        for (biker* e : w.enemies) hits += e->OBJ->life_prop_ID->count < 100;
    }
    bench::count_allocations(false);
    eng::Time::setTimeScale(1);
    state.counters["riders_hit"] = static_cast<double>(hits);
    state.counters["allocs_per_blast"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_bang_among_riders)->Unit(benchmark::kMicrosecond);

void BM_ride_frame_low_life_smoke(benchmark::State& state) {
    blast_bench_world w;
    obj* hero = w.PL->bikerS->OBJ.get();
    long long frames = 0;
    w.step(60);  // the smoke's buffers grow once
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        hero->life_prop_ID->count = state.range(0) / 10.0f;
        w.world.step(1.0f / 60.0f);
        ++frames;
    }
    // Road parts are built every few frames and allocate; the average includes them.
    bench::count_allocations(false);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ride_frame_low_life_smoke)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
