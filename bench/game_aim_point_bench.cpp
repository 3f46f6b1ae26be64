// The hero's aim points: one frame of a gun aiming at four enemy riders (the aim point's late
// step, the indicator with its spacing, the hero's aiming pose) and the target check over twenty
// enemy objects. Targets: an aiming frame within 0.03 ms with no allocation; the check within
// 2 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/core/Transform.h"
#include "game/core/property.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb_aiming.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"

namespace {

using bench::ride_bench_world;

// Rides the hero through the gun aim point put on his line until the slow motion is built up.
aim_point* enter_gun_aiming(ride_bench_world& w) {
    biker* H = w.PL->bikerS.get();
    aim_point* ap = w.PL->gun_aim_point.get();
    const eng::Vec3 at = H->BIKE->transform()->position() + eng::Vec3{2, 0, 0};
    ap->transform()->setPosition(at);
    ap->gameObject()->setActive(true);
    for (int i = 0; i < 200 && !(H->aimpoint.get() == ap && ap->start_aim_timer >= 1); ++i) {
        if (!H->aimpoint) {
            eng::Vec3 p = ap->transform()->position();
            p.z = H->BIKE->transform()->position().z;
            ap->transform()->setPosition(p);
        }
        w.step(1);
    }
    return ap;
}

void BM_aiming_frame_4_targets(benchmark::State& state) {
    ride_bench_world w;
    biker* H = w.PL->bikerS.get();
    const eng::Vec3 h = H->BIKE->transform()->position();
    const char* riders[] = {"biker_nomad", "biker_ghost"};
    const char* models[] = {"bike_dune", "bike_raven"};
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* copy = w.world.instantiate(w.content.findTemplate(riders[i % 2]));
        copy->transform()->setPosition(h + eng::Vec3{10.0f + 1.5f * i, 0, (i % 2) ? 0.5f : -0.5f});
        biker* r = copy->getComponent<biker>();
        r->BIKE_prefab = w.content.findTemplate(models[i % 2]);
        r->OBJ->ene = true;
    }
    w.step(2);
    aim_point* ap = enter_gun_aiming(w);
    bomb_aiming* BA = ap->BOMB_AIMING.get();
    eng::Component* indicator = BA;
    eng::Component* point = ap;
    long long frames = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        point->lateUpdate();
        indicator->update();
        indicator->lateUpdate();
        H->control_hero_aiming();
        BA->phase = 0;  // the gauge never times the attempt out here
        ++frames;
    }
    bench::count_allocations(false);
    state.counters["aiming"] = H->aimpoint.get() == ap ? 1 : 0;
    state.counters["targets"] = static_cast<double>(ap->target_objs.size());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_aiming_frame_4_targets)->Unit(benchmark::kMicrosecond);

// Twenty still enemies from 2 behind to 36 ahead of the hero: about half lie in the window.
void BM_check_targets_20_enemies(benchmark::State& state) {
    ride_bench_world w;
    const eng::Vec3 h = w.PL->bikerS->transform()->position();
    std::vector<std::unique_ptr<property>> lives;
    for (int i = 0; i < 20; ++i)
        player::add_once(w.PL->ene_objs, bench::add_living_enemy(w, h + eng::Vec3{-2.0f + 2.0f * i, 1, 0}, lives, "enemy"));
    aim_point* ap = w.PL->gun_aim_point.get();
    ap->check_targets();
    long long calls = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        ap->check_targets();
        ++calls;
    }
    bench::count_allocations(false);
    state.counters["targets"] = static_cast<double>(ap->target_objs.size());
    state.counters["allocs_per_call"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(calls);
    // Their lives go with this function: the enemies leave the road first.
    const std::vector<eng::Ref<obj>> enemies = w.PL->ene_objs;
    for (const auto& r : enemies)
        if (r) r->gameObject()->setActive(false);
}
BENCHMARK(BM_check_targets_20_enemies)->Unit(benchmark::kNanosecond);

}  // namespace
