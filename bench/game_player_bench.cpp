// Costs of the ride with the game's own scene: a frame of the hero riding alone (logic and
// physics, no drawing), the motion step of 30 bikes, and the ride reset.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/core/pool_controller.h"
#include "game/world/road_builder.h"
#include "game/ui/nui.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb_aiming.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"


namespace {

using bench::add_computer_riders;
using bench::ride_bench_world;

void BM_ride_frame(benchmark::State& state) {
    ride_bench_world w;
    long long frames = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    long long seated = 0, down_for = 0;
    for (auto _ : state) {
        w.PL->player_btn((w.world.clock().frameCount / 90) % 2 ? 1.0f : -1.0f);
        w.world.step(1.0f / 60.0f);
        ++frames;
        // Knocked off (the pattern rides into obstacles now and then): back on the bike after a
        // second, as the player's button would.
        const bike* b = w.PL->bikerS ? w.PL->bikerS->BIKE.get() : nullptr;
        const bool riding = b && b->bike_RB && b->bike_RB->isKinematic();
        seated += riding;
        down_for = riding ? 0 : down_for + 1;
        if (down_for > 60) {
            w.PL->btn_back_to_bike();
            down_for = 0;
        }
    }
    // Road parts are built every few frames and allocate; the average includes them.
    bench::count_allocations(false);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
    state.counters["seated_share"] = static_cast<double>(seated) / static_cast<double>(frames);
}
BENCHMARK(BM_ride_frame)->Unit(benchmark::kMicrosecond);

// The ride with the whole coin ring shown ahead of the hero and a few item boxes on the road:
// the coins' spin, bob and pick-up and the boxes' free step every frame. Coins and boxes the hero
// passes are collected, taken or left behind; every 300 frames they are laid again ahead.
void BM_ride_frame_coins_boxes(benchmark::State& state) {
    ride_bench_world w;
    road_builder* B = w.g->BLD.get();
    pool_controller* POOL = w.g->POOL.get();
    const char* boxes[] = {"airbox_nitro", "airbox_life", "airbox_coins", "airbox_gun"};
    auto lay = [&] {
        const float x = w.PL->bikerS->transform()->position().x;
        for (size_t i = 0; i < B->coins.size(); ++i)
            B->add_coin(w.g->line_pos(x + 10 + static_cast<float>(i)) + eng::Vec3{0, 0, (i % 4) * 2.0f - 3});
        for (int i = 0; i < 4; ++i)
            if (eng::GameObject* go = POOL->get(boxes[i])) {
                go->transform()->setPosition(w.g->line_pos(x + 20 + 10.0f * i));
                go->setActive(true);
            }
    };
    lay();
    for (int i = 0; i < 10; ++i) w.world.step(1.0f / 60.0f);
    long long frames = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        if (frames % 300 == 299) lay();
        w.PL->player_btn((w.world.clock().frameCount / 90) % 2 ? 1.0f : -1.0f);
        w.world.step(1.0f / 60.0f);
        ++frames;
    }
    bench::count_allocations(false);
    state.counters["coins"] = static_cast<double>(B->coins.size());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ride_frame_coins_boxes)->Unit(benchmark::kMicrosecond);

void BM_control_bike_30(benchmark::State& state) {
    ride_bench_world w;
    std::vector<bike*> bikes{w.PL->bikerS->BIKE.get()};
    add_computer_riders(w, bikes, 1, 30, [&](int i) { return eng::Vec3{w.PL->bikerS->transform()->position().x + 2.0f * i, 0, 0}; }, true, false);
    auto step = [&] {
        for (bike* b : bikes) {
            b->btn_left = 0.5f;
            b->control_bike();
        }
    };
    // The bikes start side by side and knock each other's riders off in the first steps: the
    // riders' first fall (their bodies' first entry into the physics world) is warm-up.
    for (int i = 0; i < 600; ++i) step();
    long long steps = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        step();
        ++steps;
    }
    bench::count_allocations(false);
    state.counters["bikes"] = static_cast<double>(bikes.size());
    state.counters["allocs_per_step"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_control_bike_30)->Unit(benchmark::kMicrosecond);

// Ten computer riders on autopilot, each re-planning its lane often and casting ahead for obstacles.
void BM_autopilot_10(benchmark::State& state) {
    ride_bench_world w;
    std::vector<bike*> bikes;
    const float x0 = w.PL->bikerS->transform()->position().x;
    // On the road surface beside its centre line (at height 0 they would sit under a sloping road
    // and every cast would start inside it).
    add_computer_riders(w, bikes, 0, 10, [&](int i) { return w.g->line_pos(x0 + 3.0f + 1.5f * i) + eng::Vec3{0, 0, (i % 3) - 1.0f}; }, false, true);
    long long steps = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        for (bike* b : bikes) {
            if (b->autopilot_reqest_z_offset <= 0) b->autopilot_reqest_z_offset = 0.05f;
            b->control_autopilot();
            b->btn_left = b->btn_right = 0;
        }
        ++steps;
    }
    bench::count_allocations(false);
    state.counters["bikes"] = static_cast<double>(bikes.size());
    state.counters["allocs_per_step"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_autopilot_10)->Unit(benchmark::kMicrosecond);

// The ride going on behind the open settings screen: its high-detail label is rebuilt every
// frame (the frame-rate text), the others on request.
void BM_ride_frame_settings_open(benchmark::State& state) {
    ride_bench_world w;
    w.g->NUI->show_group("settings");
    for (int i = 0; i < 10; ++i) w.world.step(1.0f / 60.0f);
    long long frames = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        w.PL->player_btn((w.world.clock().frameCount / 90) % 2 ? 1.0f : -1.0f);
        w.world.step(1.0f / 60.0f);
        ++frames;
    }
    bench::count_allocations(false);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ride_frame_settings_open)->Unit(benchmark::kMicrosecond);

void BM_reset_game(benchmark::State& state) {
    ride_bench_world w;
    for (auto _ : state) w.PL->reset_game("bench");
}
BENCHMARK(BM_reset_game)->Unit(benchmark::kMillisecond);


// The late aiming poses of 8 riders in one frame: the hero in his gun aiming and seven enemy
// riders in a gun attack that never reaches its shot.
void BM_aiming_poses_8_riders(benchmark::State& state) {
    ride_bench_world w;
    std::vector<bike*> bikes;
    const float x0 = w.PL->bikerS->transform()->position().x;
    add_computer_riders(w, bikes, 0, 7, [&](int i) { return eng::Vec3{x0 + 3.0f + 2.0f * i, 0, (i % 3) - 1.0f}; }, true, false);
    auto* combat = new task_combat();
    combat->attak_culldown_max = 1e9f;
    w.g->TASK->active_task.reset(combat);
    w.PL->bikerS->aimpoint = w.PL->gun_aim_point;
    w.PL->gun_aim_point->gameObject()->setActive(true);
    for (int i = 0; i < 40; ++i) w.world.step(1.0f / 60.0f);
    biker* hero = w.PL->bikerS.get();
    std::vector<biker*> enemies;
    for (bike* b : bikes)
        if (b->BIKER) {
            b->BIKER->ene_aiming = true;
            enemies.push_back(b->BIKER.get());
        }
    long long frames = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        hero->control_hero_aiming();
        for (biker* e : enemies) e->control_ene_aiming();
        ++frames;
    }
    bench::count_allocations(false);
    state.counters["riders"] = static_cast<double>(1 + enemies.size());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
    w.g->TASK->active_task.reset();
}
BENCHMARK(BM_aiming_poses_8_riders)->Unit(benchmark::kMicrosecond);

// The ride while the hero stays in his gun aiming (its gauge held, no attempt ending): the aim
// point, the gauge, the trigger check, the cross and the poses every frame, on top of the ride.
void BM_ride_frame_gun_aiming(benchmark::State& state) {
    ride_bench_world w;
    // On the straight, level road, so that the hero rides on throughout.
    w.g->BLD->special_build_scheme = "shop";
    w.PL->reset_game("bench", true);
    w.PL->player_btn(1);
    for (int i = 0; i < 60; ++i) w.world.step(1.0f / 60.0f);
    aim_point* ap = w.PL->gun_aim_point.get();
    // The hero holds the point as at its trigger; without targets no attempt ever ends.
    if (state.range(0)) {
        biker* H = w.PL->bikerS.get();
        const eng::Vec3 p = H->transform()->position();
        H->aim_ride_offset = p.z - w.g->line_pos(p.x).z;  // the lane the aiming holds him in
        H->aimpoint = ap;
        ap->gameObject()->setActive(true);
    }
    for (int i = 0; i < 60; ++i) w.world.step(1.0f / 60.0f);
    long long frames = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    long long aiming_frames = 0;
    for (auto _ : state) {
        w.world.step(1.0f / 60.0f);
        ++frames;
        if (w.PL->bikerS && w.PL->bikerS->aimpoint) ++aiming_frames;
    }
    bench::count_allocations(false);
    state.counters["aiming_share"] = static_cast<double>(aiming_frames) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
}
// Argument 1: aiming; 0: the same ride without the aim point, for comparison.
BENCHMARK(BM_ride_frame_gun_aiming)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
