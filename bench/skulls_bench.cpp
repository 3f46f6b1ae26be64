// The skull judge of the shipped "skulls_crowd" effect over 100 live skulls on the road ahead of
// the riding hero, with four enemies beside the road to test each skull against (target: 10 µs a
// look, no heap allocation). Two cases: a quiet look that ends nothing, and one in which one skull
// hits the hero (so the skulls are written back to the effect).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/world/obj.h"
#include "game/world/skulls_crowd.h"

namespace {

struct skull_field {
    bench::ride_bench_world w;
    eng::ParticleSystem* PS = w.g->get_effect("skulls_crowd");
    skulls_crowd* judge = PS ? PS->gameObject()->getComponent<skulls_crowd>() : nullptr;
    std::vector<eng::Particle> skulls;

    skull_field() {
        const eng::Vec3 H = w.PL->bikerS->transform()->position();
        for (int i = 0; i < 4; ++i) {
            eng::GameObject* go = w.world.createObject("bench_enemy");
            go->transform()->setPosition(H + eng::Vec3{8.0f + 6.0f * i, 0, i % 2 ? 5.5f : -5.5f});
            w.PL->ene_objs.push_back(go->addComponent<obj>());
        }
        skulls.resize(skulls_crowd::max_judged);
        for (int i = 0; i < skulls_crowd::max_judged; ++i) {
            eng::Particle& p = skulls[static_cast<size_t>(i)];
            p.position = H + eng::Vec3{3.0f + 0.5f * i, 0.5f, static_cast<float>(i % 9) - 4.0f};
            p.startLifetime = p.remainingLifetime = 4;
        }
    }
    // The skulls back in the effect, the first one on the hero when `hit`.
    void lay(bool hit) {
        skulls[0].position = hit ? w.PL->bikerS->transform()->position() : skulls[1].position + eng::Vec3{-0.5f, 0, 0};
        PS->setParticles(skulls);
    }
};

void run(benchmark::State& state, bool hit) {
    skull_field f;
    if (!f.PS || !f.judge) {
        state.SkipWithError("the scene has no judged skull effect");
        return;
    }
    bench::frame_allocations allocs;
    f.lay(hit);
    for (auto _ : state) {
        if (hit) {
            state.PauseTiming();
            f.lay(true);
            state.ResumeTiming();
        }
        allocs.frame([&] { f.judge->judge(); });
    }
    allocs.report(state);
    state.counters["skulls_judged"] = static_cast<double>(f.judge->m_particles.size());
    state.counters["enemies"] = static_cast<double>(f.w.PL->ene_objs.size());
}

void BM_skull_judge_100(benchmark::State& state) { run(state, false); }
void BM_skull_judge_100_one_hit(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_skull_judge_100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_skull_judge_100_one_hit)->Unit(benchmark::kMicrosecond);
