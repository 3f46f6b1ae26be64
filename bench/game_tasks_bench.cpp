// Costs of the task controller and the combat engine in the game's own scene: the per-frame task
// update with a combat of 8 combatants following the hero, the start of a long combat script
// (its copy included), the task scheme's draw, and the heap allocations of a ride's frame while
// a combat runs (target: none).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/core/Kind.h"
#include "engine/time/Random.h"
#include "game/enemies/npc.h"
#include "game/tasks/combat_actions.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_scheme.h"

namespace {

using bench::ride_bench_world;

// An action that waits for ever: its per-frame step is the base's, which keeps every combatant
// at its waiting or fighting distance.
class bench_wait_action : public combat_actions {
public:
    void action_start(ACT_t& /*ACT*/) override {}
};

// A combatant whose distance keeping only counts its calls: the figures are the engine's own.
class bench_npc : public npc {
public:
    long long steps = 0;
    void follow_mid_dist() override { ++steps; }
    void follow_hold_dist() override { ++steps; }
    void remove_front() override { ++steps; }
};

// The ride with a combat asset in the catalogue: one phase whose one action waits, and `npcs`
// combatant records (every third one waiting ahead).
struct combat_bench {
    ride_bench_world w;
    task_controller* TASK = nullptr;
    bench_wait_action wait;
    task_combat asset;
    std::vector<bench_npc*> npcs;

    explicit combat_bench(int npc_count) {
        TASK = w.g->TASK.get();
        w.g->BLD->force_hold_tasks = true;  // the road starts no task of its own over the combat
        eng::KindInfo::stamp(&asset, eng::kindOf<task_combat>());  // as the content loader makes it
        asset.name = "bench_combat";
        asset.combat_phases.emplace_back();
        asset.combat_phases[0].MAIN_POOL.emplace_back();
        asset.combat_phases[0].MAIN_POOL[0].CAS = &wait;
        for (int i = 0; i < npc_count; ++i) {
            eng::GameObject* go = w.world.createObject("bench_npc_" + std::to_string(i));
            bench_npc* n = go->addComponent<bench_npc>();
            npcs.push_back(n);
            task_combat::_npc rec;
            rec.name = "ene" + std::to_string(i);
            rec.NPC = n;
            rec.hold_front = i % 3 == 2;
            asset.NPCS.push_back(rec);
        }
        TASK->tasks_list.push_back(&asset);
        TASK->start_task(asset.name);
    }
    ~combat_bench() {
        TASK->clear_slots();
        std::erase(TASK->tasks_list, &asset);
    }
};

// The task controller's per-frame step alone, with the combat of 8 combatants in the active slot.
void BM_update_tasks_combat_8_npcs(benchmark::State& state) {
    combat_bench b(8);
    b.TASK->update_tasks();
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) b.TASK->update_tasks();
    bench::count_allocations(false);
    const double n = static_cast<double>(state.iterations());
    state.counters["npc_steps_per_update"] = static_cast<double>(b.npcs[0]->steps * 8) / n;
    state.counters["allocs_per_update"] = static_cast<double>(bench::allocations() - before) / n;
}
BENCHMARK(BM_update_tasks_combat_8_npcs)->Unit(benchmark::kMicrosecond);

// start_task of a combat of 20 phases of 10 records each, whose first action waits: the copy of
// the asset, the start and its first action. Each start replaces the copy started before, so
// each iteration also frees one copy.
void BM_start_combat_20_phases_200_records(benchmark::State& state) {
    combat_bench b(0);
    b.asset.combat_phases.resize(20);
    for (int p = 0; p < 20; ++p) {
        auto& phase = b.asset.combat_phases[static_cast<size_t>(p)];
        phase.name = "phase_" + std::to_string(p);
        phase.MAIN_POOL.resize(10);
        for (int a = 0; a < 10; ++a) {
            auto& rec = phase.MAIN_POOL[static_cast<size_t>(a)];
            rec.CAS = &b.wait;
            rec.STR1 = "ene" + std::to_string(a % 4);
            rec.INT1 = a;
            rec.FLT1 = 0.5f * a;
        }
    }
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        bench::count_allocations(true);
        b.TASK->start_task(b.asset.name);
        bench::count_allocations(false);
        allocations += bench::allocations() - before;
    }
    state.counters["allocs_per_start"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_start_combat_20_phases_200_records)->Unit(benchmark::kMicrosecond);

// A draw from a scheme of 6 pools of 4, 3, 3, 2, 2 and 1 tasks: 15 tasks in 4 passes.
void BM_build_task_list_6_pools(benchmark::State& state) {
    std::vector<std::unique_ptr<task_simple>> owned;
    task_scheme scheme;
    for (int size : {4, 3, 3, 2, 2, 1}) {
        scheme.tasks.emplace_back();
        for (int i = 0; i < size; ++i) {
            owned.push_back(std::make_unique<task_simple>());
            scheme.tasks.back().pool.push_back(owned.back().get());
        }
    }
    eng::Random::seed(1);
    size_t drawn = 0;
    for (auto _ : state) {
        std::vector<task*> list = scheme.build_task_list();
        drawn += list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["tasks_per_draw"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_build_task_list_6_pools);

// A whole ride frame (logic and physics, no drawing) while the combat of 8 combatants runs: the
// time, and the allocations per frame, in the worst frame and the frames that allocated. With
// the argument 0 the same ride runs without the combat, for comparison.
void BM_ride_frame_with_combat(benchmark::State& state) {
    combat_bench b(8);
    if (state.range(0) == 0) b.TASK->clear_slots();
    b.w.step(300);  // the pools and buffers have grown
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame([&] { b.w.step(1); });
    allocs.report(state);
    state.counters["combat_running"] = b.TASK->active_task && b.TASK->active_task->get_task_combat() ? 1 : 0;
}
BENCHMARK(BM_ride_frame_with_combat)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
