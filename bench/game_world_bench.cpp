// Costs of the endless road with the game's own content: one road part (path steps, bone
// placement, bake, collision mesh), a ride reset with its ten pre-built parts, and the logic of
// a frame of the developer fly-through.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_main.h"
#include "game/tasks/task_controller.h"
#include "game/world/dev_fly_camera.h"
#include "game/world/loot_controller.h"
#include "game/world/road_builder.h"
#include "game/world/roads_group.h"
#include "game/world/theme_controller.h"
#include "game/world/xpos_reset.h"

namespace {

// The "world" template with the managers the road talks to, started as the hub starts them.
struct road_bench_world {
    eng::Content content{eng::Content::defaultRoot()};
    eng::World world;
    s_main story;
    G* g = nullptr;
    road_builder* B = nullptr;
    eng::Transform* cam = nullptr;

    road_bench_world() {
        eng::Log::setMinimumLevel(eng::LogLevel::Error);
        eng::Random::seed(3);
        eng::Diagnostics diag;
        content.load(diag);
        world.setContent(&content);
        eng::GameObject* hub = world.createObject("hub");
        hub->setActive(false);
        g = hub->addComponent<G>();
        G::AME = g;
        auto* pool = world.createObject("pool")->addComponent<pool_controller>();
        pool->root = world.createObject("copies")->transform();
        for (auto [name, count] : {std::pair{"coin", 40}, {"road_decor", 40}, {"mid_dec", 1}, {"tunnel_separator", 8}}) {
            pool_controller::_pool ring;
            ring.name = name;
            ring.prefab = content.findTemplate(name);
            ring.count = count;
            pool->pool.push_back(ring);
        }
        eng::GameObject* w = world.instantiate(content.findTemplate("world"));
        B = w->transform()->find("road_builder")->gameObject()->getComponent<road_builder>();
        cam = world.createObject("camera")->transform();
        story.initialize_roads = content.asset<roads_group>("roads_startup");
        story.all_roads = content.asset<roads_group>("roads_all");
        g->BLD = B;
        g->THEME = w->transform()->find("theme_controller")->gameObject()->getComponent<theme_controller>();
        g->POOL = pool;
        g->EVENT = world.createObject("events")->addComponent<event_controller>();
        g->TASK = world.createObject("tasks")->addComponent<task_controller>();
        g->PL = world.createObject("player")->addComponent<player>();
        g->DBG = world.createObject("debug")->addComponent<debug>();
        g->LOOT = world.createObject("loot")->addComponent<loot_controller>();
        g->camT = cam;
        g->STORY = &story;
        pool->start_pool();
        B->ManualAwake();
        B->ManualStart();
    }
    ~road_bench_world() { G::AME = nullptr; }
};

void BM_road_part(benchmark::State& state) {
    road_bench_world w;
    for (auto _ : state) {
        w.cam->setPosition({w.B->road_pos.x - 10, 0, 0});
        w.B->check_road();
        eng::Physics::syncTransforms();  // the collision mesh's BVH is rebuilt here
    }
}
BENCHMARK(BM_road_part)->Unit(benchmark::kMicrosecond);

void BM_road_reset(benchmark::State& state) {
    road_bench_world w;
    for (auto _ : state) {
        w.B->reset(false);
        eng::Physics::syncTransforms();
    }
}
BENCHMARK(BM_road_reset)->Unit(benchmark::kMicrosecond);

// A frame of logic at 60 frames a second with the camera flying at 25 units a second: the
// builder's step (a new part every 0.4 s) and the camera's.
void BM_fly_frame(benchmark::State& state) {
    road_bench_world w;
    auto* fly = w.cam->gameObject()->addComponent<dev_fly_camera>();
    fly->speed = 25;
    w.B->reset(false);
    for (auto _ : state) {
        w.B->update();
        fly->lateUpdate();
        eng::Time::clock().advance(1.0f / 60.0f);
    }
}
BENCHMARK(BM_fly_frame)->Unit(benchmark::kMicrosecond);

// The world-origin reset with 300 registered objects and 2 000 live particles (four world-space
// effect systems of 500), the hero just past the mark. Only the reset itself is timed: the
// objects are put back ahead between two resets.
void BM_world_origin_reset(benchmark::State& state) {
    road_bench_world w;
    w.B->reset(false);
    eng::GameObject* hero = w.world.createObject("hero");
    w.g->PL->bikerS = hero->addComponent<biker>();
    hero->addComponent<xpos_reset>();
    std::vector<eng::Transform*> objects;
    for (int i = 0; i < 299; ++i) {
        eng::GameObject* go = w.world.createObject("marked");
        go->addComponent<xpos_reset>();
        objects.push_back(go->transform());
    }
    for (int i = 0; i < 4; ++i) {
        auto* ps = w.world.createObject("effect")->addComponent<eng::ParticleSystem>();
        ps->maxParticles = 500;
        ps->simulationSpace = eng::SimulationSpace::World;
        ps->startLifetime = eng::FloatRange{1000.0f};
        ps->emit(500);
        w.g->effects2xpos.emplace_back(ps);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < objects.size(); ++i) objects[i]->setPosition({static_cast<float>(i % 200), 0, 0});
        hero->transform()->setPosition({100.5f, 0, 0});
        const auto t0 = std::chrono::steady_clock::now();
        w.B->check_xpos_reset();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_world_origin_reset)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Both calls of a section end, each building its part as the ride does (the tunnel part, maybe
// the crossway, then the opening part with its separators or coin snake).
void BM_section_end(benchmark::State& state) {
    road_bench_world w;
    w.B->reset(false);
    for (auto _ : state) {
        w.B->tonnel_top_holderGO->setActive(false);
        w.B->on_road = 1;
        for (int call = 0; call < 2; ++call) {
            w.cam->setPosition({w.B->road_pos.x - 10, 0, 0});
            w.B->check_road();
        }
        eng::Physics::syncTransforms();
    }
}
BENCHMARK(BM_section_end)->Unit(benchmark::kMicrosecond);

}  // namespace
