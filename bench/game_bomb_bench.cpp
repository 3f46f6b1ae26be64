// The flight of three bombs in the game's own scene, the most a combat has in the air at once:
// two enemy lobs bouncing ahead of the hero and one rolling bomb of his, each step of all three
// per iteration (their fuses and places are set back now and then so that none bursts). Also a
// whole ride frame with the three in flight. Allocations are counted per iteration.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/core/Transform.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/enemies/bomb.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/road_builder.h"

namespace {

struct bomb_bench_world : bench::ride_bench_world {
    std::array<bomb*, 3> bombs{};

    bomb_bench_world() : ride_bench_world(60) {
        for (size_t i = 0; i < bombs.size(); ++i) {
            eng::GameObject* go = g->POOL->get("bomb");
            bomb* b = go->getComponent<bomb>();
            b->ene = i < 2;
            go->setActive(true);
            bombs[i] = b;
        }
        step(1);  // held for a frame: each knows where the camera was
        for (size_t i = 0; i < bombs.size(); ++i) {
            bombs[i]->transform()->setParent(nullptr, true);
            relaunch(i);
        }
        step(30);  // their buffers (the trails) grow once
    }
    float hero_x() const { return PL->bikerS->transform()->position().x; }
    void relaunch(size_t i) {
        bomb* b = bombs[i];
        const float ahead = b->ene ? 30.0f + 4.0f * static_cast<float>(i) : 3.0f;
        const eng::Vec3 c = g->line_pos(hero_x() + ahead);
        b->transform()->setPosition({c.x, c.y + (b->ene ? 1.5f : 0.6f), c.z + (b->ene ? 1.0f : 0.0f)});
        b->VEL = b->ene ? eng::Vec3{0, 8, 0} : eng::Vec3{1, 0, 0};
        b->b_timer = 2;
    }
    // Keeps every bomb flying: a fuse about to run out or a roll far ahead starts again, and a
    // bomb that burst all the same (the road curved under a roll) is lit again and counted.
    void keep_in_flight() {
        for (size_t i = 0; i < bombs.size(); ++i) {
            bomb* b = bombs[i];
            if (!b->gameObject()->activeSelf()) {
                ++bursts;
                b->ene = i < 2;
                b->gameObject()->setActive(true);
                relaunch(i);
            } else if (b->b_timer < 0.2f || b->transform()->position().x > hero_x() + 25) {
                relaunch(i);
            }
        }
    }
    long long bursts = 0;
    bool all_flying() const {
        for (bomb* b : bombs)
            if (!b->gameObject()->activeSelf()) return false;
        return true;
    }
};

void BM_three_bombs_step(benchmark::State& state) {
    bomb_bench_world w;
    long long iterations = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        w.keep_in_flight();
        for (bomb* b : w.bombs) b->update();
        ++iterations;
    }
    bench::count_allocations(false);
    state.counters["in_flight"] = w.all_flying() ? 3 : 0;
    state.counters["bursts"] = static_cast<double>(w.bursts);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(iterations);
}
BENCHMARK(BM_three_bombs_step)->Unit(benchmark::kMicrosecond);

void BM_ride_frame_three_bombs(benchmark::State& state) {
    bomb_bench_world w;
    long long frames = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        w.keep_in_flight();
        w.world.step(1.0f / 60.0f);
        ++frames;
    }
    // Road parts are built every few frames and allocate; the average includes them.
    bench::count_allocations(false);
    state.counters["in_flight"] = w.all_flying() ? 3 : 0;
    state.counters["bursts"] = static_cast<double>(w.bursts);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ride_frame_three_bombs)->Unit(benchmark::kMicrosecond);

}  // namespace
