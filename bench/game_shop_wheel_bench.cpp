// The shop's item wheel and tabs (report only; part of the shop frame's 50 us): the wheel's and
// the two growing tabs' frame steps while the list glides a far button onto the selector,
// recycling buttons on the way (a twelve-item list, restarted whenever it settles), and the
// heap allocations of such frames (target 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "game/shop/item.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_shop_selector.h"
#include "game/shop/nui_shop_selector_btn.h"
#include "game/shop/ui/nui_shop_bike_btn.h"
#include "game/shop/ui/nui_shop_gun_btn.h"

namespace {

using bench::ride_bench_world;

void BM_shop_wheel_tabs_frame_gliding(benchmark::State& state) {
    ride_bench_world w(10);
    nui_shop* shop = w.g->SHOP.get();
    eng::Transform* canvas = w.world.find("ui")->transform();
    if (!shop || !canvas) {
        state.SkipWithError("no shop or canvas in the scene");
        return;
    }
    if (shop->SELECTOR) shop->SELECTOR->gameObject()->setActive(false);
    auto* wheel = w.world.instantiate(w.content.findTemplate("shop_wheel"), canvas)->getComponent<nui_shop_selector>();
    eng::GameObject* tabs = w.world.instantiate(w.content.findTemplate("shop_tabs"), canvas);
    auto* bike_tab = tabs->transform()->find("bike")->gameObject()->getComponent<nui_shop_bike_btn>();
    auto* gun_tab = tabs->transform()->find("gun")->gameObject()->getComponent<nui_shop_gun_btn>();
    shop->SELECTOR = wheel;
    wheel->prepare();

    // Twelve of the shipped items, in turn.
    std::vector<item*> pool;
    for (const char* n : {"bike_rover", "bike_dune", "bike_raven", "biker_hero", "biker_nomad", "biker_ghost"})
        if (item* it = w.content.asset<item>(n)) pool.push_back(it);
    items_shop_group list;
    for (int k = 0; k < 12 && !pool.empty(); ++k) list.ITEMS.push_back(pool[static_cast<size_t>(k) % pool.size()]);
    shop->cur_subshop = &shop->subshop[1];
    shop->cur_subshop->ITEMS_SG = &list;
    wheel->Reload(0);
    w.step(2);

    const float sel = wheel->selector_TR->localPosition().y;
    int far = 6;
    long long restarts = 0;
    auto restart_if_settled = [&] {
        if (std::fabs(wheel->cur_btn->TR->localPosition().y - sel) > 1) return;
        // The next far button becomes current without the shop inspecting it: only the glide counts.
        far = (far + 5) % 10;
        ++restarts;
        wheel->cur_btn = wheel->btns[static_cast<size_t>(far)];
    };
    // A first round, so that labels and buffers have their sizes.
    for (int i = 0; i < 400; ++i) {
        restart_if_settled();
        w.step(1);
    }
    bench::frame_allocations allocs;
    for (auto _ : state) {
        restart_if_settled();
        allocs.frame([&] {
            wheel->update();
            bike_tab->update();
            gun_tab->update();
        });
    }
    allocs.report(state);
    state.counters["glides"] = static_cast<double>(restarts);
    shop->cur_subshop->ITEMS_SG = nullptr;
}
BENCHMARK(BM_shop_wheel_tabs_frame_gliding)->Unit(benchmark::kNanosecond);

}  // namespace
