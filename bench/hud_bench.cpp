// A HUD frame during the gun aiming, as a ride draws nothing: four aim markers over four living
// targets with their heart rows (one target losing half a heart now and then, so a marker
// jolts), the markers' animations, the tutorial message window following the aim point, the
// screen groups' step and the canvas's layout. Reports the time of one frame and its heap
// allocations (targets: 0.12 ms and none).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/ui/CanvasSystem.h"
#include "game/core/property.h"
#include "game/enemies/aim_point.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/ga_aims.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_part.h"
#include "game/world/obj.h"

using bench::ride_bench_world;

namespace {

void BM_hud_gun_aiming_frame(benchmark::State& state) {
    ride_bench_world w;
    nui* ui = w.g->NUI.get();
    aim_point* ap = w.PL->gun_aim_point.get();
    biker* hero = w.PL->bikerS.get();
    if (!ui || !ap || !hero) {
        state.SkipWithError("the ride has no screen groups, gun aim point or hero");
        return;
    }
    // Four still targets ahead of the hero, held by the aim point as in a full slow motion.
    std::vector<std::unique_ptr<property>> lives;
    std::vector<eng::GameObject*> targets;
    const eng::Vec3 at = hero->transform()->position();
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* go = w.world.createObject("target");
        go->transform()->setPosition(at + eng::Vec3{8.0f + 2.0f * static_cast<float>(i), 1, 0.8f * static_cast<float>(i) - 1.2f});
        targets.push_back(go);
        lives.push_back(std::make_unique<property>());
        lives.back()->count = 3;
        obj* o = go->addComponent<obj>();
        o->life_prop_ID = lives.back().get();
        o->ene = true;
        o->aiming_point = go->transform();
        ap->target_objs.push_back(o);
    }
    ap->start_aim_timer = 1;
    hero->aimpoint = ap;
    ui->add_group("gun_aiming");
    eng::Transform* groups = ui->nui_groups_root ? ui->nui_groups_root.get() : ui->transform();
    ga_aims* aims = groups->gameObject()->getComponentInChildren<ga_aims>(true);
    if (!aims || !aims->isActiveAndEnabled()) {
        state.SkipWithError("the gun aiming overlay shows no aim markers");
        return;
    }
    std::vector<nui_part*> parts;
    for (auto& a : aims->AIMS)
        if (a.NP) parts.push_back(a.NP.get());
    message* M = w.g->MESSAGE.get();
    if (M) M->show("car_help_asking", false, "car_help_asking1", ap->transform(), eng::Vec3{0, 0.5f, 0});
    eng::CanvasSystem& canvas = w.world.system<eng::CanvasSystem>();
    long long frame_no = 0;
    auto frame = [&] {
        // Every 30th frame a target loses half a heart (and is healed back when near dead).
        if (++frame_no % 30 == 0) {
            property& life = *lives[static_cast<size_t>(frame_no / 30) % lives.size()];
            life.count = life.count > 1 ? life.count - 0.5f : 3;
        }
        ui->update();
        aims->update();
        for (nui_part* p : parts)
            if (p->isActiveAndEnabled()) p->update();
        if (M) M->update();
        canvas.canvas(w.world);
    };
    for (int i = 0; i < 40; ++i) frame();
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame(frame);
    allocs.report(state);
    int shown = 0;
    for (auto& a : aims->AIMS) shown += a.GO && a.GO->activeSelf();
    state.counters["markers_shown"] = shown;
    state.counters["window_on"] = M && M->GO && M->GO->activeSelf() ? 1 : 0;
    // The targets leave before their lives go.
    ap->target_objs.clear();
    for (eng::GameObject* go : targets) go->setActive(false);
}
BENCHMARK(BM_hud_gun_aiming_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
