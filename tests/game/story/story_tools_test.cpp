// The story tools: setting the save store to a chosen event or to a part's race, the race level
// they write from the shop's bikes, and what they leave alone when they cannot run.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

#include "engine/services/SaveFile.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/story/legacy/story_tools.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/ui/nui_controller.h"
#include "tests/engine/device/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

// The object lives on the heap, so its address stays the same when the vector that owns it grows.
// The fixture hands out raw pointers and relies on that.
template <class A> std::unique_ptr<A> named(const std::string& name) {
    auto a = std::make_unique<A>();
    a->name = name;
    return a;
}

// A hub with a save store, the progress state's story statistics, a shop whose bike sub-shop
// holds bikes of the given levels, and a story of three parts of three events each (e11 .. e33).
class StoryTools : public ::testing::Test {
protected:
    // The scene is built first, because the hub takes its components from it. The finished hub is
    // then published through G::AME, where the code under test can reach it.
    void SetUp() override {
        scene = std::make_unique<testing_support::TestWorld>();
        // The three bike objects match the sizes of speeds_ and bike_items_, and set_bike_levels
        // finds them by the names bike1 to bike3.
        ASSERT_TRUE(scene->build(R"([
          {"name": "prefs", "components": [{"type": "OrvoPrefs", "autostart": true}]},
          {"name": "managers", "components": [{"type": "game_state"}, {"type": "nui_shop"}, {"type": "nui_controller"}]},
          {"name": "bike1", "components": [{"type": "properties"}]},
          {"name": "bike2", "components": [{"type": "properties"}]},
          {"name": "bike3", "components": [{"type": "properties"}]}
        ])"));
        eng::GameObject* m = scene->find("managers");
        hub = std::make_unique<G>();
        hub->ORVOPREFS = scene->find("prefs")->getComponent<OrvoPrefs>();
        hub->GSTATE = state = m->getComponent<game_state>();
        hub->SHOP = shop = m->getComponent<nui_shop>();
        hub->NUIcontroller = m->getComponent<nui_controller>();
        hub->STORY = &story;
        G::AME = hub.get();

        // Every statistic starts at 5, a value no test expects to be saved, so an expected 0, 1,
        // 2, 3 or 10000 cannot be a leftover start value.
        for (const char* stat : {"gold", "heroism", "heroism_lvl", "race_lvl"}) {
            types_.push_back(named<item_type>(stat));
            state->player_stats.push_back({types_.back().get(), 5});
        }
        // The bike sub-shop comes last, so a test can drop it alone by shrinking the list to one
        // entry.
        shop->subshop = {nui_shop::_subshop("subshop_char"), nui_shop::_subshop("subshop_bike", &bikes)};
        // The highest level sits in the middle, so taking just the first or the last bike would
        // not give the expected 3.
        set_bike_levels({1, 3, 2});

        story.name = "story";
        // The numbers in the names start at 1: part p2 gets e21, e22 and e23, which the key checks
        // below rebuild from the same loop counters.
        for (int p = 1; p <= 3; ++p) {
            parts_.push_back(named<s_part>("p" + std::to_string(p)));
            for (int e = 1; e <= 3; ++e) {
                events_.push_back(named<s_event>("e" + std::to_string(p) + std::to_string(e)));
                parts_.back()->story_part_events.push_back(events_.back().get());
            }
            story.story_parts.push_back(parts_.back().get());
        }
    }
    // G::AME is a raw pointer and the hub dies later, with the fixture's members, so it is cleared
    // here to leave nothing dangling for the next test.
    void TearDown() override { G::AME = nullptr; }

    // The bike sub-shop's items, one per level, each a model whose "speed" is that level.
    void set_bike_levels(const std::vector<float>& levels) {
        // Only the list is emptied. The items and properties stay in the fixture's arrays and are
        // filled again in place, so a test may call this repeatedly.
        bikes.ITEMS.clear();
        // The limit of 3 is the size of the arrays and the number of bike models; further levels
        // are ignored.
        for (size_t i = 0; i < levels.size() && i < 3; ++i) {
            speeds_[i].set_name = "speed";
            speeds_[i].count = levels[i];
            eng::GameObject* model = scene->find("bike" + std::to_string(i + 1));
            model->getComponent<properties>()->PROPS = {&speeds_[i]};
            bike_items_[i].prefab = model;
            bikes.ITEMS.push_back(&bike_items_[i]);
        }
    }
    // Both numbers count from 1 and must lie within 1 to 3: event(2, 3) reads part index 1 and
    // event index 2, which is e23.
    s_event* event(int part, int ev) { return parts_[part - 1]->story_part_events[ev - 1]; }

    // The store's integer keys and float keys as the next start reads them from the device.
    std::map<std::string, int> saved_ints;
    std::map<std::string, float> saved_floats;
    // Replaces both maps with what the file holds, not with what the running store has in memory.
    // A failed ASSERT leaves only this helper: the maps stay empty and the calling test goes on.
    void read_saved() {
        saved_ints.clear();
        saved_floats.clear();
        eng::SaveFile file;
        // This reader is separate from the store, but dir is also the folder that
        // DUSKROVER_DATA_DIR names.
        file.setFolder(dir.path());
        auto bytes = file.get("_data_");
        std::vector<OrvoPrefs::_data> records;
        ASSERT_TRUE(bytes && OrvoPrefs::decode_records(*bytes, records)) << "the store reached the device";
        for (const auto& r : records) {
            // A record has an integer and a float field, and the name decides which one is read.
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (r.name.rfind("player_stats_", 0) == 0) saved_floats[r.name] = r.F;
            else saved_ints[r.name] = r.I;
        }
    }
    // Both flags of every event up to event `through_event` of part `through_part` are 1, the rest 0.
    void expect_events_done(int through_part, int through_event) {
        for (int p = 1; p <= 3; ++p)
            for (int e = 1; e <= 3; ++e) {
                const std::string key = "p" + std::to_string(p) + "_e" + std::to_string(p) + std::to_string(e);
                // With (2, 3) the flags of e11 to e23 must be 1 and those of part 3 must be 0.
                // With (1, 0) all must be 0, because no event number is 0 or less.
                const int done = p < through_part || (p == through_part && e <= through_event) ? 1 : 0;
                // The keys are counted before they are read, because operator[] would add a
                // missing key as 0 and it would then pass for an open event.
                ASSERT_EQ(saved_ints.count(key + "_event_fin") + saved_ints.count(key + "_cutscene_fin"), 2u) << key;
                EXPECT_EQ(saved_ints[key + "_event_fin"], done) << key;
                EXPECT_EQ(saved_ints[key + "_cutscene_fin"], done) << key;
            }
    }
    // The count runs from the first part: 1 means that p1's race is won and those of p2 and p3 are
    // open.
    void expect_races_won(int parts_won) {
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(saved_ints["p" + std::to_string(p) + "_race_fin"], p <= parts_won ? 1 : 0) << p;
    }

    // It is declared before data_dir, which needs its path, and before scene. Members are
    // destroyed in reverse order, so the scene goes while the folder object still exists.
    test::TempDir dir;
    test::ScopedEnv data_dir{"DUSKROVER_DATA_DIR", dir.path().c_str()};
    std::unique_ptr<testing_support::TestWorld> scene;
    std::unique_ptr<G> hub;
    game_state* state = nullptr;
    nui_shop* shop = nullptr;
    items_shop_group bikes;
    s_main story;
    // Fixed arrays keep their addresses, which PROPS and ITEMS hold as plain pointers.
    property speeds_[3];
    item bike_items_[3];
    // These three vectors own the objects; the player statistics, the parts and the story only
    // point at them.
    std::vector<std::unique_ptr<item_type>> types_;
    std::vector<std::unique_ptr<s_part>> parts_;
    std::vector<std::unique_ptr<s_event>> events_;
};

TEST_F(StoryTools, TheFirstEventLeavesEverythingOpenAndWipesTheRest) {
    OrvoPrefs::SetFloat("player_stats_gold", 900);
    OrvoPrefs::SetInt("cur_bike", 2);
    event(1, 1)->set_me(false, false, 0);
    read_saved();
    expect_events_done(1, 0);
    expect_races_won(0);
    EXPECT_EQ(saved_floats["player_stats_heroism"], 0);
    EXPECT_EQ(saved_floats["player_stats_heroism_lvl"], 1);
    // Part 1 has index 0, and race_level(0, 3) is 1.
    EXPECT_EQ(saved_floats["player_stats_race_lvl"], 1);
    EXPECT_EQ(saved_floats.count("player_stats_gold"), 0u) << "the deliberate wipe: other progress is gone";
    EXPECT_EQ(saved_ints.count("cur_bike"), 0u);
    // Asking for the count tells a missing key from one saved as 0.
    EXPECT_EQ(saved_ints.count("p1_e11_cur_roadtrip"), 0u) << "no road trip asked for";
    EXPECT_EQ(saved_ints.size(), 9u * 2 + 3) << "event and race keys only";
}

TEST_F(StoryTools, ALaterEventWithItsCutSceneWatchedGoesOnWithTheChosenRoadTrip) {
    // The second argument marks the cut scene as watched and the third is the road trip, as the
    // saved keys below show.
    event(2, 3)->set_me(false, true, 2);
    read_saved();
    for (int p = 1; p <= 3; ++p)
        for (int e = 1; e <= 3; ++e) {
            const std::string key = "p" + std::to_string(p) + "_e" + std::to_string(p) + std::to_string(e);
            const bool done = p == 1 || (p == 2 && e < 3);
            EXPECT_EQ(saved_ints[key + "_event_fin"], done ? 1 : 0) << key;
            // Event e23 is the only one whose two flags differ, 0 for the event and 1 for its cut
            // scene, so expect_events_done cannot be used here.
            EXPECT_EQ(saved_ints[key + "_cutscene_fin"], done || key == "p2_e23" ? 1 : 0) << key;
        }
    expect_races_won(1);
    EXPECT_EQ(saved_ints["p2_e23_cur_roadtrip"], 2);
    EXPECT_EQ(saved_floats["player_stats_heroism"], 0);
    EXPECT_EQ(saved_floats["player_stats_heroism_lvl"], 2);
    EXPECT_EQ(saved_floats["player_stats_race_lvl"], 2);

    // The short form: road trip 0, so the event starts at its first trip.
    event(3, 2)->set_me(true, true);
    read_saved();
    expect_races_won(2);
    EXPECT_EQ(saved_ints["p3_e32_cutscene_fin"], 1);
    EXPECT_EQ(saved_ints["p3_e32_event_fin"], 0);
    // Road trip 0 is expected as a missing key, not as a stored 0.
    EXPECT_EQ(saved_ints.count("p3_e32_cur_roadtrip"), 0u);
    EXPECT_EQ(saved_ints.count("p2_e23_cur_roadtrip"), 0u) << "the earlier run's keys went with the wipe";
}

TEST_F(StoryTools, StartRaceFinishesThePartsEventsAndLeavesItsRaceOpen) {
    // Index 1 is part p2, so its own three events must be done while only the race of p1 counts as
    // won.
    parts_[1]->start_race();
    read_saved();
    expect_events_done(2, 3);
    expect_races_won(1);
    // Starting a race saves 10000 heroism, where starting an event saves 0.
    EXPECT_EQ(saved_floats["player_stats_heroism"], 10000);
    EXPECT_EQ(saved_floats["player_stats_heroism_lvl"], 2);
    EXPECT_EQ(saved_floats["player_stats_race_lvl"], 2);
}

TEST_F(StoryTools, TheRaceLevelCyclesOverTheHighestBikeLevelAndNoBikesCountAsOne) {
    EXPECT_EQ(story_tools::highest_bike_level(*hub), 3);
    // This is the part index modulo 3, plus 1: index 2 gives 3, and index 3 wraps round to 1.
    const int expected[] = {1, 2, 3, 1, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(story_tools::race_level(i, 3), expected[i]) << "part index " << i;
    // 0 is the highest level when the bikes are all at level 0, and -1 is the answer without a
    // bike sub-shop. Both must act like a single level.
    for (int L : {0, -1}) {
        SCOPED_TRACE(L);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(story_tools::race_level(i, L), 1) << "part index " << i;
    }
    // Through the tool: bikes all at level 0, and then no bike sub-shop at all.
    set_bike_levels({0, 0.4f});
    // The bike at 0.4 still counts as level 0.
    EXPECT_EQ(story_tools::highest_bike_level(*hub), 0);
    // Part 3 has index 2, so three bike levels would give race level 3; the expected 1 shows that
    // level 0 was used.
    event(3, 1)->set_me(false, false, 0);
    read_saved();
    EXPECT_EQ(saved_floats["player_stats_race_lvl"], 1);
    shop->subshop.resize(1);
    EXPECT_EQ(story_tools::highest_bike_level(*hub), -1);
    parts_[2]->start_race();
    read_saved();
    EXPECT_EQ(saved_floats["player_stats_race_lvl"], 1);
    // The heroism level still follows the part number, even though the race level has dropped to
    // 1.
    EXPECT_EQ(saved_floats["player_stats_heroism_lvl"], 3);
}

TEST_F(StoryTools, WithoutAHubNothingIsWiped) {
    OrvoPrefs::SetFloat("player_stats_gold", 900);
    // The gold has to be on the device before the calls, since they should write nothing and
    // read_saved needs a file to read.
    ASSERT_TRUE(hub->ORVOPREFS->flush());
    G::AME = nullptr;
    // If a hub could still be found, the calls below would wipe the store, so the test stops here.
    ASSERT_EQ(story_tools::find_hub(), nullptr) << "the test scene holds no hub";
    event(2, 1)->set_me(false, true, 1);
    parts_[0]->start_race();
    EXPECT_EQ(OrvoPrefs::GetFloat("player_stats_gold"), 900);
    EXPECT_FALSE(OrvoPrefs::HasKey("p1_race_fin"));
    // The store's memory was checked above; this checks the device as well.
    read_saved();
    EXPECT_EQ(saved_floats["player_stats_gold"], 900);
    EXPECT_EQ(saved_ints.size(), 0u);

    // A hub without a story is no better: the store stays too.
    G::AME = hub.get();
    hub->STORY = nullptr;
    event(2, 1)->set_me(false, true, 1);
    EXPECT_EQ(OrvoPrefs::GetFloat("player_stats_gold"), 900);
}

TEST_F(StoryTools, AnEventInNoPartWritesEveryEventOpenAndNoKeysOfItsOwn) {
    s_event stray;
    stray.name = "stray";
    stray.set_me(false, true, 2);
    read_saved();
    // All eighteen event flags are still written, each as 0.
    expect_events_done(1, 0);
    expect_races_won(0);
    EXPECT_TRUE(saved_floats.empty()) << "no statistic without a part";
    // This is the key that an empty part name and an empty event name would make.
    EXPECT_EQ(saved_ints.count("__cutscene_fin"), 0u);
    EXPECT_EQ(saved_ints.count("__cur_roadtrip"), 0u);
    EXPECT_EQ(saved_ints.size(), 9u * 2 + 3);
}

}  // namespace
