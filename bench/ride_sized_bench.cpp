// How the cost of a ride frame grows with what is on the road: the hero riding on his autopilot
// (headless, no drawing) with 0, 10 or 30 traffic cars kept ahead, 0, 10 or 30 computer riders on
// their autopilot, or 0, 10 or 30 enemy bikers keeping their fighting distance. One of the three
// grows at a time while the others stay at none, so each row shows the cost of that one kind; the
// per-unit figure is the difference between rows. Each run also reports what was really on the
// road on average (the road's own tasks may add cars of their own), and the casts a frame with the
// broadphase candidates each met.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/cast_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/core/Transform.h"
#include "game/core/pool_controller.h"
#include "game/enemies/npc.h"
#include "game/world/car.h"
#include "game/world/road_builder.h"

namespace {

// Grows the pool's ring `name` to at least `count` hidden copies and returns its component `C` of
// each copy.
template <class C>
std::vector<C*> ring_of(bench::ride_bench_world& w, const char* name, size_t count) {
    pool_controller* POOL = w.g->POOL.get();
    std::vector<C*> out;
    for (auto& ring : POOL->pool) {
        if (ring.name != name) continue;
        while (ring.GOS.size() < count) {
            eng::GameObject* c = w.world.instantiate(ring.prefab.get(), POOL->root.get());
            c->name = ring.prefab->name;
            c->setActive(false);
            ring.GOS.push_back(c);
        }
        for (auto& go : ring.GOS)
            if (C* c = go ? go->getComponent<C>() : nullptr) out.push_back(c);
    }
    return out;
}

struct sized_ride {
    bench::ride_bench_world w;
    std::vector<bike*> riders;
    std::vector<car*> cars;
    std::vector<npc*> enemies;

    sized_ride(int car_count, int rider_count, int enemy_count) {
        w.PL->reset_game("bench", true);
        w.world.step(1.0f / 60.0f);
        w.world.step(1.0f / 60.0f);
        w.PL->player_btn(1);
        w.PL->bikerS->BIKE->start_autopilot(false, true);
        w.PL->bikerS->BIKE->ignor_crash = true;
        const float x0 = hero_x();
        bench::add_computer_riders(
            w, riders, 0, rider_count,
            [&](int i) { return eng::Vec3{x0 + 4.0f + 2.5f * static_cast<float>(i % 10), 0, (i % 3) - 1.0f + 0.5f * static_cast<float>(i / 10)}; },
            false, true);
        if (car_count > 0) {
            // The pool's three car rings, the sedans' grown when they hold too few in all.
            auto all_cars = [&](size_t sedans) {
                cars = ring_of<car>(w, "car_sedan", sedans);
                for (const char* other : {"car_van", "car_pickup"})
                    for (car* c : ring_of<car>(w, other, 0)) cars.push_back(c);
            };
            all_cars(0);
            const size_t short_by = static_cast<size_t>(car_count) - std::min(cars.size(), static_cast<size_t>(car_count));
            if (short_by > 0) all_cars(ring_of<car>(w, "car_sedan", 0).size() + short_by);
            cars.resize(static_cast<size_t>(car_count));
        }
        // Enemy bikers of both looks, half entering ahead of the hero and half behind him.
        const char* looks[] = {"ene_biker_raven", "ene_biker_dune"};
        for (const char* look : looks) ring_of<npc>(w, look, static_cast<size_t>((enemy_count + 1) / 2));
        for (int i = 0; i < enemy_count; ++i) {
            eng::GameObject* go = w.g->POOL->get(looks[i % 2]);
            npc* n = go ? go->getComponent<npc>() : nullptr;
            if (!n) continue;
            if (i % 2) n->prepare_add_back(1000);
            else n->prepare_add_front(1000);
            enemies.push_back(n);
        }
        keep_traffic();
    }
    float hero_x() const { return w.PL->bikerS->transform()->position().x; }
    // Every car of ours that has switched itself off comes back ahead of the hero.
    void keep_traffic() {
        const float x = hero_x();
        int k = 0;
        for (car* c : cars) {
            if (c->gameObject()->activeSelf()) continue;
            c->transform()->setPosition(w.g->line_pos(x + 25 + 6.0f * static_cast<float>(k++)));
            c->gameObject()->setActive(true);
        }
    }
    void step(long long frame) {
        for (npc* n : enemies)
            if (n->gameObject()->activeSelf()) n->follow_mid_dist();
        if (frame % 30 == 0) keep_traffic();
        w.world.step(1.0f / 60.0f);
    }
    int active_cars() const {
        int n = 0;
        for (auto& ring : w.g->POOL->pool)
            for (auto& go : ring.GOS)
                if (go && go->activeSelf() && go->getComponent<car>()) ++n;
        return n;
    }
    int active_enemies() const {
        return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](npc* n) { return n->gameObject()->activeSelf(); }));
    }
};

void BM_sized_ride_frame(benchmark::State& state) {
    sized_ride ride(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    long long frame = 0;
    for (; frame < 300; ++frame) ride.step(frame);
    bench::frame_allocations allocs;
    double cars = 0, enemies = 0;
    const bench::frame_casts casts;
    for (auto _ : state) {
        allocs.frame([&] { ride.step(frame++); });
        state.PauseTiming();
        cars += ride.active_cars();
        enemies += ride.active_enemies();
        state.ResumeTiming();
    }
    allocs.report(state);
    const double n = allocs.frames ? static_cast<double>(allocs.frames) : 1.0;
    state.counters["cars_active"] = cars / n;
    state.counters["riders"] = static_cast<double>(ride.riders.size());
    state.counters["enemies_active"] = enemies / n;
    casts.report(state, n);
}
// Arguments: cars, computer riders, enemy bikers.
BENCHMARK(BM_sized_ride_frame)
    ->ArgNames({"cars", "riders", "enemies"})
    ->Args({0, 0, 0})
    ->Args({10, 0, 0})
    ->Args({30, 0, 0})
    ->Args({0, 10, 0})
    ->Args({0, 30, 0})
    ->Args({0, 0, 10})
    ->Args({0, 0, 30})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1500);

}  // namespace
