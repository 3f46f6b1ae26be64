// Costs of saving and loading the player's progress over a full key table of about 500 records:
// 10 story parts of 15 events (three keys each), 40 shop items, statistics, perks and settings.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/_game_sets.h"
#include "game/core/game_state.h"
#include "game/core/locamain.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/shop/items_race_rewards.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"

namespace {

// Each benchmark below builds one of these as its world: a full story, shop and set of player
// statistics, wired to a store and saver in a temporary folder. The constructor fills the tables,
// starts the store, then saves and writes once, so the timed loops begin with every key present
// and a file on disk. The benchmarks then repeat the save, the write, the load or the store's
// start through the same objects. The hub pointer in G::AME, the data folder and the log level are
// shared by the whole process, so only one instance may live at a time.
struct full_progress {
    std::string folder;
    eng::World world;
    G hub;
    OrvoPrefs* store = nullptr;
    save_load* sl = nullptr;
    // These vectors own the objects, while the story, the groups and the hub hold plain pointers
    // to them. Each object has its own heap block, so those pointers stay valid when a vector
    // grows.
    std::vector<std::unique_ptr<s_part>> parts;
    std::vector<std::unique_ptr<s_event>> events;
    std::vector<std::unique_ptr<item>> items;
    std::vector<std::unique_ptr<item_type>> types;
    std::vector<std::unique_ptr<items_shop_group>> groups;
    items_race_rewards rewards;
    s_main story;
    locamain texts;

    full_progress() {
        std::string pattern = (std::filesystem::temp_directory_path() / "duskrover-bench-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's in place, so pattern is the real path
        // only after the call succeeds.
        if (mkdtemp(pattern.data())) folder = pattern;
        // Set before the store starts, so that its file lands in the folder the destructor
        // removes.
        eng::Device::setDataPathOverride(folder);
        eng::Log::setMinimumLevel(eng::LogLevel::Error);  // "SAVE DATA" and "load_story" lines cost more than the work
        eng::GameObject* go = world.createObject("managers");
        store = go->addComponent<OrvoPrefs>();
        sl = go->addComponent<save_load>();
        auto* gs = go->addComponent<game_state>();
        hub.ORVOPREFS = store;
        hub.SL = sl;
        hub.GSTATE = gs;
        hub.SETS = go->addComponent<_game_sets>();
        hub.LOC = go->addComponent<localization>();
        texts.Languages = {"English", "Russian"};
        hub.LOC->LOCAMAIN = &texts;
        hub.LOC->selected_lang = 1;
        hub.SHOP = go->addComponent<nui_shop>();
        hub.NUIplacecutscene = go->addComponent<nui_special_place_cutscene>();
        hub.STORY = &story;
        story.race_rewards = &rewards;
        // The global now points into this object, so the destructor has to clear it before the
        // members go.
        G::AME = &hub;
        // Names run from s_event_0_0 to s_event_9_14, which gives 150 distinct events.
        for (int p = 0; p < 10; ++p) {
            parts.push_back(std::make_unique<s_part>());
            parts.back()->name = "story_part_" + std::to_string(p);
            for (int e = 0; e < 15; ++e) {
                events.push_back(std::make_unique<s_event>());
                events.back()->name = "s_event_" + std::to_string(p) + "_" + std::to_string(e);
                parts.back()->story_part_events.push_back(events.back().get());
            }
            story.story_parts.push_back(parts.back().get());
        }
        for (int s = 0; s < 4; ++s) {
            groups.push_back(std::make_unique<items_shop_group>());
            for (int i = 0; i < 10; ++i) {
                items.push_back(std::make_unique<item>());
                items.back()->name = "shop_item_" + std::to_string(s) + "_" + std::to_string(i);
                groups.back()->ITEMS.push_back(items.back().get());
            }
            hub.SHOP->subshop.push_back({"subshop_" + std::to_string(s), groups.back().get()});
        }
        for (const char* name : {"gold", "heroism", "heroism_lvl", "race_lvl", "prize", "surprize"}) {
            types.push_back(std::make_unique<item_type>());
            types.back()->name = name;
            gs->player_stats.push_back({types.back().get(), 1});
        }
        for (const char* name : {"speed", "handling", "nitro_lvl", "bullet", "damage", "shield", "aim_time", "life", "stability"}) {
            // Perk items share the owning vector with the shop's items but join no group: it ends
            // with 49 entries, 40 of them in sub-shops.
            items.push_back(std::make_unique<item>());
            items.back()->name = name;
            gs->player_perks.push_back({items.back().get(), 1, 0, 5, 1});
        }
        // No frame is stepped here, so the store is started by hand, and before anything is saved
        // into it.
        store->ManualStart();
        // Switched off ahead of the first write, so the write below skips the flush too.
        store->file().setSync(false);
        sl->save_all();
        store->SaveData(true);  // the key is derived here, once
    }
    ~full_progress() {
        G::AME = nullptr;
        eng::Log::setMinimumLevel(eng::LogLevel::Info);
        eng::Device::setDataPathOverride("");
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// save_all over the full table: every key set in memory (the write is deferred).
void BM_save_all_keys(benchmark::State& state) {
    full_progress p;
    for (auto _ : state) {
        // The constructor has already saved the same data, so a round sets existing keys again and
        // the table keeps its size.
        p.sl->save_all();
        p.store->SaveDataRequest = false;  // keep the pending write out of the loop
    }
    state.counters["records"] = static_cast<double>(p.store->DATA.size());
}
BENCHMARK(BM_save_all_keys)->Unit(benchmark::kMicrosecond);

// save_all and the write of the whole list (encryption and atomic replace, without the fsync).
void BM_save_all_written(benchmark::State& state) {
    full_progress p;
    for (auto _ : state) {
        p.sl->save_all();
        p.store->SaveData(true);
    }
    state.counters["records"] = static_cast<double>(p.store->DATA.size());
}
BENCHMARK(BM_save_all_written)->Unit(benchmark::kMicrosecond);

// load_all from the loaded store.
void BM_load_all(benchmark::State& state) {
    full_progress p;
    // Repeated loads need no reset between rounds, because each reads the same records into the
    // same objects.
    for (auto _ : state) p.sl->load_all();
    state.counters["records"] = static_cast<double>(p.store->DATA.size());
}
BENCHMARK(BM_load_all)->Unit(benchmark::kMicrosecond);

// A start with the key already derived: the file read, decrypted and decoded, then load_all.
void BM_store_start_and_load_all(benchmark::State& state) {
    full_progress p;
    for (auto _ : state) {
        state.PauseTiming();
        // A new store each round, because p.store already holds its records and would not show the
        // cost of a first start.
        eng::GameObject* go = p.world.createObject("prefs");
        auto* fresh = go->addComponent<OrvoPrefs>();
        // The saver finds its store through the hub, so the swap makes load_all read the records
        // just decoded.
        p.hub.ORVOPREFS = fresh;
        state.ResumeTiming();
        fresh->ManualStart();
        p.sl->load_all();
        state.PauseTiming();
        // Put back before the destroy, so the hub is never left pointing at a store that is going
        // away.
        p.hub.ORVOPREFS = p.store;
        p.world.destroy(go);
        // The timer has to be running when the body ends, since the next round starts by pausing
        // it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_store_start_and_load_all)->Unit(benchmark::kMicrosecond);

}  // namespace
