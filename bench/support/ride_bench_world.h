#pragma once
// The shipped game scene, started, with the hero riding (no drawing), and the helper that adds
// computer riders on their autopilot: shared by the ride benchmarks.
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/property.h"
#include "game/core/pool_controller.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/coin.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

namespace bench {

struct ride_bench_world {
    eng::Content content{eng::Content::defaultRoot()};
    eng::World world;
    G* g = nullptr;
    player* PL = nullptr;

    // After the scene's first frame `before_press` may set the ride up (perks, extra riders);
    // then the hero's first press and `warmup` frames of riding.
    explicit ride_bench_world(int warmup = 120, const std::function<void(ride_bench_world&)>& before_press = {}) {
        eng::Log::setMinimumLevel(eng::LogLevel::Error);
        eng::Random::seed(1);
        eng::Diagnostics diag;
        content.load(diag);
        world.setContent(&content);
        world.loadSceneNow("game");
        g = world.find("G")->getComponent<G>();
        step(1);
        PL = g->PL.get();
        if (before_press) before_press(*this);
        PL->player_btn(1);
        step(warmup);
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) world.step(1.0f / 60.0f);
    }
};

// Computer riders (two looks, in turn) loaded like the hero at `place(i)` for i in [from, to), each
// put on its autopilot; their bikes are added to `bikes`.
template <class Place>
void add_computer_riders(ride_bench_world& w, std::vector<bike*>& bikes, int from, int to, Place place, bool a, bool b) {
    const char* riders[] = {"biker_nomad", "biker_ghost"};
    const char* models[] = {"bike_dune", "bike_raven"};
    for (int i = from; i < to; ++i) {
        eng::GameObject* copy = w.world.instantiate(w.content.findTemplate(riders[i % 2]));
        copy->transform()->setPosition(place(i));
        biker* r = copy->getComponent<biker>();
        r->BIKE_prefab = w.content.findTemplate(models[i % 2]);
        w.world.step(1.0f / 60.0f);
        if (r->BIKE) {
            r->BIKE->start_autopilot(a, b);
            bikes.push_back(r->BIKE.get());
        }
    }
}

// Grows the pool's coin ring (and the road builder's coin list) to `count` hidden coins.
inline void grow_coin_ring(ride_bench_world& w, size_t count) {
    pool_controller* POOL = w.g->POOL.get();
    road_builder* B = w.g->BLD.get();
    for (auto& ring : POOL->pool)
        if (ring.name == "coin")
            while (ring.GOS.size() < count) {
                eng::GameObject* c = w.world.instantiate(ring.prefab.get(), POOL->root.get());
                c->name = ring.prefab->name;
                c->setActive(false);
                ring.GOS.push_back(c);
                B->coins.push_back(c->getComponent<coin>());
            }
}

// A still living enemy standing at `at` with three lives (kept in `lives`), aimed at through its
// own position.
inline obj* add_living_enemy(ride_bench_world& w, eng::Vec3 at, std::vector<std::unique_ptr<property>>& lives, const char* name) {
    eng::GameObject* go = w.world.createObject(name);
    go->transform()->setPosition(at);
    lives.push_back(std::make_unique<property>());
    lives.back()->count = 3;
    obj* o = go->addComponent<obj>();
    o->life_prop_ID = lives.back().get();
    o->ene = true;
    o->aiming_point = go->transform();
    return o;
}

}  // namespace bench
