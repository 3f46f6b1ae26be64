// The shop: opening a visit (the hero rebuilt, the road reset, three models made and the first
// sub-shop opened; target 10 ms or less), and one showroom frame with the shop open while the
// player drags the models round (the shop's step and late step and the item wheel's; drawing
// off; target 50 us or less, no heap allocation once it runs).
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_shop_selector.h"
#include "game/ui/nui.h"

namespace {

using bench::ride_bench_world;

void BM_shop_start_shop(benchmark::State& state) {
    ride_bench_world w;
    nui_shop* shop = w.g->SHOP.get();
    if (!shop) {
        state.SkipWithError("no shop");
        return;
    }
    for (auto _ : state) {
        shop->start_shop();
        benchmark::DoNotOptimize(shop->shop_bike.get());
        state.PauseTiming();
        shop->end_shop();
        w.step(1);  // the destroyed models are freed at the end of the frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_shop_start_shop)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_shop_frame(benchmark::State& state) {
    ride_bench_world w;
    nui_shop* shop = w.g->SHOP.get();
    if (!shop || !w.g->NUI) {
        state.SkipWithError("no shop");
        return;
    }
    w.g->NUI->show_group("shop");
    w.step(30);
    nui_shop_selector* wheel = shop->SELECTOR.get();
    eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Began, {640, 360}));
    w.step(1);
    // A finger held on the showroom, moving the drag handle a little every frame.
    float x = 0;
    auto frame = [&] {
        x = x > 200 ? 0 : x + 3;
        if (shop->rotator) shop->rotator->setLocalPosition({x, 0.5f * x, 0});
        shop->update();
        if (wheel) wheel->update();
        shop->lateUpdate();
    };
    for (int i = 0; i < 120; ++i) frame();
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame(frame);
    allocs.report(state);
    eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Ended, {640, 360}));
    w.step(1);
}
BENCHMARK(BM_shop_frame)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace
