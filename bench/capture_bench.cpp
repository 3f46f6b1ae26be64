// Costs of the riders' own flights and seats in the game's scene: a ride frame with a passenger
// seated anew behind the hero every two seconds (the seat blend, its sound and flash, the clip
// mirroring), and one frame of a thrown hostage's flight.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"

namespace {

constexpr float dt = 1.0f / 60.0f;

// The shipped game scene, started, with the hero riding and a second rider beside him.
struct seat_bench_world : bench::ride_bench_world {
    biker* hero = nullptr;
    biker* other = nullptr;

    seat_bench_world() {
        hero = PL->bikerS.get();
        eng::GameObject* copy = world.instantiate(content.findTemplate("biker_ghost"));
        copy->transform()->setPosition(hero->transform()->position() + eng::Vec3{3, 2, 0});
        other = copy->getComponent<biker>();
        step(1);
    }
};

void BM_ride_frame_passenger(benchmark::State& state) {
    seat_bench_world w;
    bike* B = w.hero->BIKE.get();
    w.other->to_backbike(false, B);
    for (int i = 0; i < 10; ++i) w.world.step(dt);
    long long frames = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        if (frames % 120 == 119) w.other->to_backbike(false, B);
        w.PL->player_btn((w.world.clock().frameCount / 90) % 2 ? 1.0f : -1.0f);
        w.world.step(dt);
        ++frames;
    }
    // Road parts are built every few frames and allocate; the average includes them (compare
    // with the hero riding alone).
    bench::count_allocations(false);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ride_frame_passenger)->Unit(benchmark::kMicrosecond);

// The flight alone: the hero's bike stands crashed, so the hostage is never caught; he is thrown
// again before his drop.
void BM_hostage_flight_step(benchmark::State& state) {
    seat_bench_world w;
    w.hero->BIKE->bike_RB->setKinematic(false);
    const eng::Vec3 start = w.hero->transform()->position() + eng::Vec3{3, 2, 0};
    w.other->set_hero_catching();
    long long steps = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        if (w.other->hero_catching > 4.4f) {
            w.other->hero_catching = 0.01f;
            w.other->transform()->setPosition(start);
        }
        w.other->control_hero_catching();
        ++steps;
    }
    bench::count_allocations(false);
    state.counters["allocs_per_step"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_hostage_flight_step)->Unit(benchmark::kMicrosecond);

}  // namespace
