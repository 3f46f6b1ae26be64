// Costs of the story: loading story and shop content of 40 events and 60 items, the current
// event looked up across two parts of ten events, the story's progress keys saved for 40 events,
// and the heap allocations of a steady ride frame of the game scene with its story loaded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/TemporaryDataFolder.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/save_load.h"
#include "game/shop/item.h"
#include "game/shop/items_race_rewards.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/story/s_roadtrip.h"

namespace {

// A content folder holding only generated story and shop assets: item types, 10 prices, 60 items
// (bikes, guns, packs and coin packs, each priced), and a story of 4 parts of 10 events, each
// event with two road trips of three road parts and its own rewards.
struct generated_story_content {
    eng::TemporaryDataFolder folder;
    std::filesystem::path root;
    generated_story_content() {
        root = std::filesystem::path(folder.path()) / "content";
        std::filesystem::create_directories(root / "assets");
        using json = nlohmann::ordered_json;
        json shop = json::array();
        const char* types[] = {"gold", "heroism", "heroism_lvl", "race_lvl", "prize", "surprize", "special", "bike", "rider", "gun", "perk"};
        for (const char* t : types) shop.push_back({{"kind", "item_type"}, {"name", t}, {"ICO", "Θ"}});
        for (int p = 0; p < 10; ++p) shop.push_back({{"kind", "coinprice"}, {"name", "price_" + std::to_string(p)}, {"value", 50 + 10 * p}});
        const char* item_types[] = {"bike", "gun", "rider", "gold", "heroism"};
        for (int i = 0; i < 60; ++i)
            shop.push_back({{"kind", "item"},
                            {"name", "item_" + std::to_string(i)},
                            {"TYPE", item_types[i % 5]},
                            {"count", 1 + i},
                            {"coin_price", "price_" + std::to_string(i % 10)},
                            {"preopen", i % 7 == 0}});
        json story = json::array();
        json parts = json::array();
        for (int p = 0; p < 4; ++p) {
            json events = json::array();
            for (int e = 0; e < 10; ++e) {
                const std::string ev = "ev_" + std::to_string(p) + "_" + std::to_string(e);
                json trips = json::array();
                for (int r = 0; r < 2; ++r) {
                    const std::string rt = "rt_" + ev.substr(3) + "_" + std::to_string(r);
                    json rt_parts = json::array({{{"side", "normal"}}, {{"side", "rnd"}}, {{"side", "invert"}}});
                    story.push_back({{"kind", "s_roadtrip"}, {"name", rt}, {"parts", rt_parts}, {"descriptionID", "$Leg " + std::to_string(r)},
                                     {"rewards", {"item_" + std::to_string((e * 2 + r) % 60)}}});
                    trips.push_back(rt);
                }
                story.push_back({{"kind", "s_event"}, {"name", ev}, {"descriptionID", "$Event " + ev}, {"roadtrips", trips},
                                 {"rewards", {"item_" + std::to_string((p * 10 + e) % 60)}}, {"light_mode", "angle"}});
                events.push_back(ev);
            }
            const std::string part = "part_" + std::to_string(p);
            story.push_back({{"kind", "s_part"}, {"name", part}, {"race_heroism_wall", 100 * (p + 1)}, {"story_part_events", events},
                             {"airbox_coin_lv", "price_0"}});
            parts.push_back(part);
        }
        story.push_back({{"kind", "s_main"}, {"name", "story"}, {"story_parts", parts}});
        std::ofstream(root / "assets" / "shop.json") << shop.dump(1);
        std::ofstream(root / "assets" / "story.json") << story.dump(1);
    }
};

// Loading the generated content whole: reading, creating and linking every asset.
void BM_story_content_load(benchmark::State& state) {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    generated_story_content generated;
    size_t events = 0, items = 0;
    for (auto _ : state) {
        eng::Content content(generated.root);
        eng::Diagnostics diag;
        if (!content.load(diag)) {
            state.SkipWithError("the generated content does not load");
            break;
        }
        events = content.assetsOf<s_event>().size();
        items = content.assetsOf<item>().size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = static_cast<double>(events);
    state.counters["items"] = static_cast<double>(items);
    eng::Log::setMinimumLevel(eng::LogLevel::Info);
}
BENCHMARK(BM_story_content_load)->Unit(benchmark::kMillisecond);

// A story of `parts` parts of `events` events each, held in memory.
struct story_in_memory {
    s_main story;
    std::vector<std::unique_ptr<s_part>> parts;
    std::vector<std::unique_ptr<s_event>> events;
    story_in_memory(int part_count, int event_count) {
        story.name = "story";
        for (int p = 0; p < part_count; ++p) {
            parts.push_back(std::make_unique<s_part>());
            parts.back()->name = "part_" + std::to_string(p);
            for (int e = 0; e < event_count; ++e) {
                events.push_back(std::make_unique<s_event>());
                events.back()->name = "ev_" + std::to_string(p) + "_" + std::to_string(e);
                parts.back()->story_part_events.push_back(events.back().get());
            }
            story.story_parts.push_back(parts.back().get());
        }
    }
};

// The worst walk over two parts of ten: the first part's race is won and all but the last event
// of the second part are finished, so the look-up passes the first part and nine events.
void BM_get_cur_event(benchmark::State& state) {
    story_in_memory s(2, 10);
    s.story.story_parts[0]->race_finished = true;
    for (s_event* ev : s.story.story_parts[1]->story_part_events) ev->event_finished = true;
    s.story.story_parts[1]->story_part_events.back()->event_finished = false;
    const s_event* found = nullptr;
    for (auto _ : state) {
        found = s.story.get_cur_event();
        benchmark::DoNotOptimize(found);
    }
    if (found != s.story.story_parts[1]->story_part_events.back()) state.SkipWithError("the wrong event is current");
}
BENCHMARK(BM_get_cur_event);

// save_story over 4 parts of 10 events (three keys each, plus the parts' and the cool-down's),
// every key already in the store: the keys are set in memory, the write is deferred.
void BM_save_story_40_events(benchmark::State& state) {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    story_in_memory s(4, 10);
    items_race_rewards rewards;
    s.story.race_rewards = &rewards;
    eng::World world;
    G hub;
    eng::GameObject* go = world.createObject("managers");
    OrvoPrefs* store = go->addComponent<OrvoPrefs>();
    save_load* sl = go->addComponent<save_load>();
    hub.ORVOPREFS = store;
    hub.SL = sl;
    hub.STORY = &s.story;
    G::AME = &hub;
    store->ManualStart();
    store->file().setSync(false);
    sl->save_story();
    int turn = 0;
    for (auto _ : state) {
        s.events[static_cast<size_t>(turn++ % 40)]->cur_roadtrip ^= 1;  // a changed cursor, as after a won road trip
        sl->save_story();
        store->SaveDataRequest = false;  // keep the pending write out of the loop
    }
    state.counters["records"] = static_cast<double>(store->DATA.size());
    G::AME = nullptr;
    eng::Log::setMinimumLevel(eng::LogLevel::Info);
}
BENCHMARK(BM_save_story_40_events)->Unit(benchmark::kMicrosecond);

// A steady ride frame of the game scene, whose start-up has loaded the shipped story, cleared its
// events and read their progress. The argument is the number of frames ridden before measuring,
// beyond the first 120: early frames still grow pools and buffers as new road comes.
void BM_ride_frame_story_loaded(benchmark::State& state) {
    bench::ride_bench_world w;
    if (!w.g->STORY || !w.g->STORY->get_cur_event()) {
        state.SkipWithError("no current story event");
        return;
    }
    w.step(static_cast<int>(state.range(0)));  // the pools and buffers have grown
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame([&] { w.step(1); });
    allocs.report(state);
}
BENCHMARK(BM_ride_frame_story_loaded)->Arg(120)->Arg(1200)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
