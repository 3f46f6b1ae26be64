// Costs of the hub's centre-line lookup and of a pool hand-out.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/world/road_builder.h"

namespace {

// 1000 lookups spread over a 100-point centre line (and a little beyond both ends).
void BM_line_pos_1000(benchmark::State& state) {
    road_builder builder;
    for (int i = 0; i < 100; ++i) builder.spline_points.push_back({static_cast<float>(i), 0.1f * i, 0.05f * i});
    G hub;
    hub.BLD = &builder;
    for (auto _ : state) {
        float sum = 0;
        for (int k = 0; k < 1000; ++k) sum += hub.line_pos(-2.0f + k * 0.104f).y;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_line_pos_1000);

// get by name on the last of 30 rings of 10 copies (the lookup walks the ring list).
void BM_pool_get(benchmark::State& state) {
    eng::World world;
    eng::GameObject* tpl = world.createObject("tpl");
    tpl->setActive(false);
    eng::GameObject* go = world.createObject("pool");
    auto* pool = go->addComponent<pool_controller>();
    pool->root = world.createObject("copies")->transform();
    for (int r = 0; r < 30; ++r) {
        pool_controller::_pool ring;
        ring.name = "ring_" + std::to_string(r);
        ring.prefab = tpl;
        pool->pool.push_back(ring);
    }
    pool->start_pool();
    for (auto _ : state) benchmark::DoNotOptimize(pool->get("ring_29"));
}
BENCHMARK(BM_pool_get);

}  // namespace
