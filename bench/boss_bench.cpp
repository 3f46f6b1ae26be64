// A boss frame of the ride (no drawing): the king running at his stamping distance behind the
// hero with his head look and leg IK, a road crack of his sword running along the road (sent
// again once it has gone back to the pool), the finale plane when the content has one, and two
// enemy bikers at their fighting distance. Reports the whole frame's time and its heap
// allocations once running (targets: 0.3 ms or less, none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/core/pool_controller.h"
#include "game/enemies/ene_king.h"
#include "game/enemies/npc.h"
#include "game/player/biker.h"
#include "game/player/player.h"

namespace {

struct boss_fight {
    bench::ride_bench_world w;
    ene_king* king = nullptr;
    eng::GameObject* crack = nullptr;
    std::vector<npc*> others;

    boss_fight() {
        w.PL->bikerS->BIKE->ignor_crash = true;  // the hero rides on through the cracks
        pool_controller* POOL = w.g->POOL.get();
        king = POOL->get("ene_king")->getComponent<ene_king>();
        king->prepare_add(1000, -3);
        king->start_movement = true;
        for (const char* look : {"ene_biker_raven", "ene_biker_dune", "plain_kiwi"}) {
            eng::GameObject* go = POOL->get(look);
            npc* n = go ? go->getComponent<npc>() : nullptr;
            if (!n) continue;
            n->prepare_add_back(1000);
            others.push_back(n);
        }
        w.step(1);
    }
    float hero_x() const { return w.PL->bikerS->transform()->position().x; }
    void frame() {
        king->king_attack_steps();
        king->foot_hit_hero_delay = 0;  // he stamps, but never long enough to knock the hero off
        for (npc* n : others)
            if (n->gameObject()->activeSelf()) n->follow_mid_dist();
        if (!crack || !crack->activeSelf()) {
            crack = w.g->POOL->get("sword_crack_road");
            crack->transform()->setPosition(w.g->line_pos(hero_x() - 12));
            crack->setActive(true);
        }
        w.world.step(1.0f / 60.0f);
    }
};

void BM_boss_frame(benchmark::State& state) {
    boss_fight f;
    for (int i = 0; i < 600; ++i) f.frame();
    bench::frame_allocations allocs;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        allocs.frame([&] { f.frame(); });
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    allocs.report(state);
    state.counters["king_gap"] = f.king->TR->position().x - f.hero_x();
}
BENCHMARK(BM_boss_frame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
