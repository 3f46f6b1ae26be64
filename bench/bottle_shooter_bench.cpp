// The daily bottle shooter in the game's own scene (report only): one game frame with eight
// throwables in flight and one tap that tests them all (target 20 us), and the heap allocations
// of a steady game frame (target 0).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/screens/bottle_shooter/nui_bottle_shooter.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_special_place_cutscene.h"

namespace {

using bench::ride_bench_world;

// A shooter on a stage in front of the main camera, with six bottles, a bomb and a pack, all in
// flight, the hero beside it; its countdown is over and nothing new is thrown.
nui_bottle_shooter* shooter_stage(ride_bench_world& w) {
    nui_special_place_cutscene* cs = w.g->NUIplacecutscene.get();
    eng::GameObject* stage = w.world.createObject("bench_stage");
    stage->transform()->setParent(w.g->cam->transform(), false);
    stage->transform()->setLocalPosition({0, -0.6f, 4});
    stage->transform()->setLocalEulerAngles({0, 90, 0});
    cs->root = stage->transform();
    cs->obj_all.clear();
    eng::GameObject* hero = w.world.createObject("hero");
    hero->transform()->setParent(stage->transform(), false);
    hero->addComponent<eng::Animation>();
    cs->obj_all.push_back(hero->addComponent<nui_cutscene_obj>());
    eng::GameObject* go = w.world.createObject("bottle_shooter");
    go->transform()->setParent(stage->transform(), false);
    cs->obj_all.push_back(go->addComponent<nui_cutscene_obj>());
    for (const char* n : {"bottle", "bottle", "bottle", "bomb", "bottle", "bottle", "bullets", "bottle", "gun_trail", "poshelper"})
        w.world.createObject(n)->transform()->setParent(go->transform(), false);
    auto* bs = go->addComponent<nui_bottle_shooter>();
    bs->trailTR = go->transform()->find("gun_trail");
    bs->poshelper = go->transform()->find("poshelper");
    bs->trailTR->setLocalPosition({0, 0, -0.5f});
    bs->poshelper->setLocalPosition({0, 0, -0.5f});
    cs->restart_bottle_shooter();
    bs->timer = 0;
    return bs;
}

// Every throwable back in the air, high above the floor, spread along the throw line.
void keep_in_flight(nui_bottle_shooter& bs) {
    float z = 1.1f;
    for (auto& d : bs.drops) {
        if (!d.GO->activeSelf() || d.TR->localPosition().y < 0) {
            d.GO->setActive(true);
            d.TR->setLocalPosition({0, 0.5f, z});
            d.VEL = {0, 0.9f, -0.8f};
            d.ANG = {90, 45, 0};
        }
        z -= 0.2f;
    }
}

void BM_bottle_shooter_frame(benchmark::State& state) {
    ride_bench_world w(10);
    nui_special_place_cutscene* cs = w.g->NUIplacecutscene.get();
    nui_bottle_shooter* bs = shooter_stage(w);
    // A tap well below the throws: every object in flight is tested, none is hit.
    const eng::Vec3 tap = w.g->cam->worldToScreenPoint(bs->transform()->transformPoint({0, -2.5f, 0.5f}));
    bench::frame_allocations allocs;
    for (auto _ : state) {
        state.PauseTiming();
        keep_in_flight(*bs);
        bs->drop_timer = 1e9f;
        bs->loose_timer = 0;
        cs->bs_bullets = 8;
        eng::Input::queue(eng::InputEvent::mouseButton(0, true, {tap.x, tap.y}));
        eng::Input::commitFrame();
        state.ResumeTiming();
        allocs.frame([&] { cs->update_bottle_shooter(); });
        state.PauseTiming();
        eng::Input::queue(eng::InputEvent::mouseButton(0, false, {tap.x, tap.y}));
        eng::Input::commitFrame();
        state.ResumeTiming();
    }
    allocs.report(state);
    state.counters["in_flight"] = static_cast<double>(bs->drops.size());
}
BENCHMARK(BM_bottle_shooter_frame)->Unit(benchmark::kMicrosecond);

// Steady play without taps, throws included: the reshuffle of the bottles must not allocate.
void BM_bottle_shooter_steady(benchmark::State& state) {
    ride_bench_world w(10);
    nui_special_place_cutscene* cs = w.g->NUIplacecutscene.get();
    nui_bottle_shooter* bs = shooter_stage(w);
    eng::Input::reset();
    bench::frame_allocations allocs;
    for (auto _ : state) {
        state.PauseTiming();
        bs->loose_timer = 0;  // a bottle that fell would end the game
        cs->bs_bullets = 8;
        for (auto& d : bs->drops)
            if (d.GO->activeSelf() && d.TR->localPosition().y < -0.5f) d.GO->setActive(false);
        state.ResumeTiming();
        allocs.frame([&] { cs->update_bottle_shooter(); });
    }
    allocs.report(state);
}
BENCHMARK(BM_bottle_shooter_steady)->Unit(benchmark::kMicrosecond);

}  // namespace
