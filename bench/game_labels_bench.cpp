// The state labels' refresh in a ride: the player's update_pl_state_controller over 40
// registered labels, once of the ride HUD's kinds (coins, lives, nitro, bombs, gun level) and once
// of a mix of multi-step labels (tags, captions, settings, progress); its time and its heap
// allocations once the labels' texts are warm.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/ui/Text.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/nui_pl_state_controller_action.h"
#include "game/ui/nui_pl_state_controller_v2.h"
#include "game/world/obj.h"

namespace {

using step_t = nui_pl_state_controller_v2::_prints;

// Builds one label step for a kind of action. The asset is looked up by prefix and kind, so
// "coins" asks this world's content for npsc_coins. The flag, text and number are stored as given,
// and a step that names none of them carries false, an empty text and 0.
step_t make_step(bench::ride_bench_world& w, const char* kind, bool b1 = false, const char* s = "", int i = 0) {
    step_t p;
    p.NPSC = w.content.asset<nui_pl_state_controller_action>(std::string("npsc_") + kind);
    p.BOOL1 = b1;
    p.STR1 = s;
    p.INT1 = i;
    return p;
}

// The ride with exactly `count` labels registered, taking their steps from `sets` in turn.
void add_labels(bench::ride_bench_world& w, const std::vector<std::vector<step_t>>& sets, int count) {
    // Emptied before the loop, so that labels registered by the scene itself do not count towards
    // the total.
    w.PL->pl_states.clear();
    for (int k = 0; k < count; ++k) {
        eng::GameObject* go = w.world.createObject("label_" + std::to_string(k));
        eng::Text* txt = go->addComponent<eng::Text>();
        auto* label = go->addComponent<nui_pl_state_controller_v2>();
        label->TXT = txt;
        // The sets are dealt out by remainder: with five sets, label 7 takes set 2 and 40 labels
        // give each set eight. The list of sets must not be empty, or the remainder would divide
        // by zero.
        label->prints = sets[static_cast<size_t>(k) % sets.size()];
    }
    // Something to print: nitro and bombs show only above 0.
    biker* hero = w.PL->bikerS.get();
    // A missing link in the chain leaves the scene's own value in place rather than stopping the
    // benchmark.
    if (hero && hero->BIKE && hero->BIKE->prop_nitro_ID) hero->BIKE->prop_nitro_ID->count = 0.55f;
    if (hero && hero->PROPS)
        if (property* bombs = hero->PROPS->GET_ID("bombs")) bombs->count = 2;
    // One refresh with the values just set, so the first printing of the new labels falls outside
    // the measurement.
    w.PL->update_pl_state_controller();
}

// Time and allocations are taken in separate passes. The timed loop runs first, free of the
// counting's cost, and warms the texts further; 200 more refreshes are then counted one by one.
// The worst figure shows what the average hides: a single refresh with 10 allocations among the
// 200 averages only 0.05.
void run(benchmark::State& state, bench::ride_bench_world& w) {
    for (auto _ : state) w.PL->update_pl_state_controller();
    bench::frame_allocations allocs;
    for (int k = 0; k < 200; ++k) allocs.frame([&] { w.PL->update_pl_state_controller(); });
    // Read back from the player's list, so it reports the labels really refreshed, not the number
    // asked for.
    state.counters["labels"] = static_cast<double>(w.PL->pl_states.size());
    state.counters["allocs_per_refresh"] = allocs.per_frame();
    state.counters["allocs_worst_refresh"] = static_cast<double>(allocs.worst);
}

// Five sets of a single step each, so the 40 labels hold 40 steps, eight of each kind.
void BM_update_pl_state_controller_hud_40(benchmark::State& state) {
    bench::ride_bench_world w(30);
    add_labels(w, {{make_step(w, "coins")}, {make_step(w, "lives")}, {make_step(w, "nitro")}, {make_step(w, "bombs")},
                   {make_step(w, "bullets")}},
               40);
    run(state, w);
}
BENCHMARK(BM_update_pl_state_controller_hud_40)->Unit(benchmark::kMicrosecond);

// Ten sets, nine of three steps and one of a single step, go to four labels each: 112 steps over
// the same 40 labels, against 40 in the HUD case.
void BM_update_pl_state_controller_mixed_40(benchmark::State& state) {
    bench::ride_bench_world w(30);
    add_labels(w,
               {{make_step(w, "size", false, "", 30), make_step(w, "coins"), make_step(w, "size", true)},
                {make_step(w, "color", false, "FF5A64FF"), make_step(w, "lives"), make_step(w, "color", true)},
                {make_step(w, "lable", true, "labels_bank"), make_step(w, "space", false, "", 1), make_step(w, "coins", true)},
                {make_step(w, "nitro", true), make_step(w, "return"), make_step(w, "bombs")},
                {make_step(w, "sound_status"), make_step(w, "space", false, "", 4), make_step(w, "music_status")},
                {make_step(w, "shadows_status")},
                {make_step(w, "heroismLVL"), make_step(w, "return"), make_step(w, "best_arcade_lvl")},
                {make_step(w, "heroNAME"), make_step(w, "return"), make_step(w, "version")},
                {make_step(w, "bikerICOshop"), make_step(w, "gunICOshop"), make_step(w, "price")},
                {make_step(w, "bullets"), make_step(w, "lable", false, " / "), make_step(w, "cur_ev_description")}},
               40);
    run(state, w);
}
BENCHMARK(BM_update_pl_state_controller_mixed_40)->Unit(benchmark::kMicrosecond);

}  // namespace
