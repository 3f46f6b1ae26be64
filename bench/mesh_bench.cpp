// Costs of baking a skinned road strip (the per-frame cost of laying one road part).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/mesh/SkinnedMeshRenderer.h"

namespace {

using namespace eng;

// An 11-bone strip with verges, edge lines and surface: 5 bands x 2 columns x 51 rows = 510
// vertices, 800 triangles. Bones bent along a rising curve.
struct BentRoad {
    World world;
    SkinnedMeshRenderer* smr = nullptr;
    explicit BentRoad(int segments) {
        GameObject* part = world.createObject("part");
        part->transform()->setPosition({105, -2, 0});
        smr = part->addComponent<SkinnedMeshRenderer>();
        MeshDesc& d = smr->meshDesc;
        d.primitive = MeshPrimitive::Strip;
        d.length = 10;
        d.segments = segments;
        d.bones = 11;
        d.centered = true;
        d.bands = {{1.0f, {0.2f, 0.5f, 0.2f, 1}, 1}, {0.15f, Color::white(), 1}, {6.0f, {0.25f, 0.25f, 0.25f, 1}, 1},
                   {0.15f, Color::white(), 1}, {1.0f, {0.2f, 0.5f, 0.2f, 1}, 1}};
        for (int i = 0; i < 11; ++i) {
            GameObject* b = world.createObject("bone" + std::to_string(i));
            float a = 3.0f * static_cast<float>(i);
            b->transform()->setPosition({100.0f + i, 0.2f * std::sin(0.5f * i), 4.0f * std::sin(a * DEG2RAD)});
            b->transform()->setRotation(Quat::euler(0, -a, 0));
            smr->bones.push_back(b->transform());
        }
    }
};

// Bake into a mesh that is reused from part to part (what a road part does).
void BM_BakeRoadStrip11Bones(benchmark::State& state) {
    BentRoad road(static_cast<int>(state.range(0)));
    Mesh out;
    for (auto _ : state) {
        road.smr->bakeMesh(out);
        benchmark::DoNotOptimize(out.positions.data());
    }
    state.counters["vertices"] = static_cast<double>(out.vertexCount());
    state.counters["triangles"] = static_cast<double>(out.triangleCount());
}
BENCHMARK(BM_BakeRoadStrip11Bones)->Arg(30)->Arg(50)->Unit(benchmark::kMicrosecond);

// Bake into a fresh mesh each time (the allocations included).
void BM_BakeRoadStripFreshMesh(benchmark::State& state) {
    BentRoad road(50);
    for (auto _ : state) {
        MeshPtr m = road.smr->bakeMesh();
        benchmark::DoNotOptimize(m.get());
    }
}
BENCHMARK(BM_BakeRoadStripFreshMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
