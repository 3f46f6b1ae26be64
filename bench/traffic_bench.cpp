// A busy ride, headless with drawing off: the hero and 6 computer riders on their autopilot, 20
// traffic cars kept on the road ahead, the truck (shown again each time it has left), 100 coins
// laid ahead and the road builder's 10 parts. Reports the logic + physics time of a steady frame
// and its heap allocations (target: none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/cast_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/core/Transform.h"
#include "game/enemies/bomb.h"
#include "game/enemies/ene_biker.h"
#include "game/enemies/ene_jeep.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/pool_controller.h"
#include "game/world/car.h"
#include "game/world/coin.h"
#include "game/world/road_builder.h"
#include "game/world/traffic_truck.h"

namespace {

struct busy_ride {
    bench::ride_bench_world w;
    road_builder* B = nullptr;
    pool_controller* POOL = nullptr;
    std::vector<bike*> riders;
    std::vector<car*> cars;
    int truck_shows = 0;

    busy_ride() {
        B = w.g->BLD.get();
        POOL = w.g->POOL.get();
        // A fresh ride (the scene's own start leaves the hero knocked off at the start line).
        w.PL->reset_game("bench", true);
        w.world.step(1.0f / 60.0f);
        w.world.step(1.0f / 60.0f);
        w.PL->player_btn(1);
        // The hero rides on his autopilot too and rides through what he hits, so that the frame
        // stays a ride rather than a crash.
        w.PL->bikerS->BIKE->start_autopilot(false, true);
        w.PL->bikerS->BIKE->ignor_crash = true;
        const float x0 = hero_x();
        bench::add_computer_riders(w, riders, 0, 6, [&](int i) { return eng::Vec3{x0 + 4.0f + 2.5f * i, 0, (i % 3) - 1.0f}; },
                                   false, true);
        bench::grow_coin_ring(w, 100);
        for (auto& ring : POOL->pool)
            for (auto& copy : ring.GOS)
                if (car* c = copy ? copy->getComponent<car>() : nullptr) cars.push_back(c);
        lay_coins();
        keep_traffic();
    }
    float hero_x() const { return w.PL->bikerS->transform()->position().x; }
    void lay_coins() {
        const float x = hero_x();
        for (size_t i = 0; i < B->coins.size(); ++i)
            B->add_coin(w.g->line_pos(x + 15 + 0.8f * static_cast<float>(i)) + eng::Vec3{0, 0, (i % 4) * 2.0f - 3});
    }
    // Every car that has switched itself off comes back ahead of the hero, as the road task would.
    void keep_traffic() {
        const float x = hero_x();
        int k = 0;
        for (car* c : cars) {
            if (c->gameObject()->activeSelf()) continue;
            c->transform()->setPosition(w.g->line_pos(x + 25 + 6.0f * static_cast<float>(k++)));
            c->gameObject()->setActive(true);
        }
        traffic_truck* T = B->truck.get();
        if (T && !T->shown()) {
            T->show(truck_shows % 2 ? 1.0f : -1.0f, true);
            ++truck_shows;
        }
    }
    int active_cars() const {
        return static_cast<int>(std::count_if(cars.begin(), cars.end(), [](car* c) { return c->gameObject()->activeSelf(); }));
    }
    int shown_coins() const {
        return static_cast<int>(std::count_if(B->coins.begin(), B->coins.end(), [](const eng::Ref<coin>& c) {
            return c && c->gameObject()->activeSelf();
        }));
    }
    void step(long long frame) {
        if (frame % 300 == 299) lay_coins();
        if (frame % 30 == 0) keep_traffic();
        w.world.step(1.0f / 60.0f);
    }
};

void BM_busy_ride_frame(benchmark::State& state) {
    busy_ride ride;
    long long frame = 0;
    for (; frame < 600; ++frame) ride.step(frame);  // the pools and buffers have grown
    bench::frame_allocations allocs;
    long long hero_down = 0;
    double cars = 0, coins = 0, truck = 0;
    for (auto _ : state) {
        allocs.frame([&] { ride.step(frame++); });
        state.PauseTiming();
        cars += ride.active_cars();
        coins += ride.shown_coins();
        truck += ride.B->truck && ride.B->truck->shown() ? 1 : 0;
        bike* hb = ride.w.PL->bikerS ? ride.w.PL->bikerS->BIKE.get() : nullptr;
        hero_down += hb && hb->bike_RB && !hb->bike_RB->isKinematic() ? 1 : 0;
        state.ResumeTiming();
    }
    allocs.report(state);
    const double n = allocs.frames ? static_cast<double>(allocs.frames) : 1.0;
    state.counters["cars_active"] = cars / n;
    state.counters["coins_shown"] = coins / n;
    state.counters["truck_shown"] = truck / n;
    state.counters["hero_down_frames"] = static_cast<double>(hero_down);
    state.counters["riders"] = static_cast<double>(ride.riders.size());
}
BENCHMARK(BM_busy_ride_frame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The busy ride with a fight beside it: 4 enemy bikers and 2 jeeps keeping their fighting
// distances (the follow step a combat runs for each of them every frame) and 3 enemy bombs kept
// in flight over the hero's lane, each thrown again once it has burst.
struct busy_fight {
    busy_ride ride;
    std::vector<npc*> enemies;
    std::vector<bomb*> bombs;

    busy_fight() {
        bench::ride_bench_world& w = ride.w;
        const char* looks[] = {"ene_biker_raven", "ene_biker_dune", "ene_biker_raven", "ene_biker_dune", "ene_jeep", "ene_jeep"};
        int k = 0;
        for (const char* look : looks) {
            eng::GameObject* go = ride.POOL->get(look);
            npc* n = go ? go->getComponent<npc>() : nullptr;
            if (!n) continue;
            if (k++ % 2) n->prepare_add_back(1000);
            else n->prepare_add_front(1000);
            enemies.push_back(n);
        }
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* go = ride.POOL->get("bomb");
            if (bomb* b = go ? go->getComponent<bomb>() : nullptr) bombs.push_back(b);
        }
        w.step(1);
    }
    void throw_bombs() {
        const float x = ride.hero_x();
        int i = 0;
        for (bomb* b : bombs) {
            if (b->gameObject()->activeSelf()) continue;
            b->transform()->setParent(nullptr);
            b->transform()->setPosition(ride.w.g->line_pos(x + 6 + 2.0f * static_cast<float>(i++)) + eng::Vec3{0, 1, 0});
            b->ene = true;
            b->gameObject()->setActive(true);
            b->VEL = {0, 12, 0};
        }
    }
    void step(long long frame) {
        for (npc* n : enemies)
            if (n->gameObject()->activeSelf()) n->follow_mid_dist();
        throw_bombs();
        ride.step(frame);
    }
    int active_enemies() const {
        return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](npc* n) { return n->gameObject()->activeSelf(); }));
    }
};

void BM_busy_ride_fight_frame(benchmark::State& state) {
    busy_fight fight;
    long long frame = 0;
    for (; frame < 600; ++frame) fight.step(frame);
    bench::frame_allocations allocs;
    const bench::frame_casts casts;
    double enemies = 0, bombs = 0;
    for (auto _ : state) {
        allocs.frame([&] { fight.step(frame++); });
        state.PauseTiming();
        enemies += fight.active_enemies();
        bombs += static_cast<double>(fight.ride.w.PL->bombs.size());
        state.ResumeTiming();
    }
    allocs.report(state);
    const double n = allocs.frames ? static_cast<double>(allocs.frames) : 1.0;
    state.counters["enemies_active"] = enemies / n;
    state.counters["bombs_listed"] = bombs / n;
    state.counters["enemies"] = static_cast<double>(fight.enemies.size());
    casts.report(state, n);
}
BENCHMARK(BM_busy_ride_fight_frame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
