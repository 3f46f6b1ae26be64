// The dump of a run carries the story's cursor: the side number, the current part and event, and
// every event's cursor, next to the world's objects.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/device/Device.h"
#include "tests/engine/device/TempDir.h"

namespace {

// Runs the game headless for one second on a fresh data folder, then parses the file that --dump
// wrote. Values are checked for the start of the story, and the shape for every event listed.
TEST(AppStoryDump, TheDumpShowsEveryEventsCursorAndTheCurrentEvent) {
    test::TempDir data;
    // This has to come before the run, so that the run starts from the empty folder and not from a
    // story already saved.
    eng::Device::setDataPathOverride(data.path());
    const std::string dump = data.path() + "/dump.json";
    ASSERT_EQ(app::run({"--headless", "--seconds", "1", "--seed", "1", "--dump", dump}), 0);
    std::ifstream in(dump);
    const auto j = nlohmann::json::parse(in);
    ASSERT_TRUE(j.contains("objects")) << "the world's objects stay where they were";
    ASSERT_TRUE(j.contains("story"));
    const auto& story = j["story"];
    EXPECT_EQ(story["side_id"], 6) << "a fresh folder has no saved side number";
    ASSERT_FALSE(story["parts"].empty());
    const auto& first_part = story["parts"][0];
    EXPECT_EQ(story["cur_part"], first_part["name"]);
    EXPECT_EQ(story["cur_event"], first_part["events"][0]["name"]) << "a fresh story starts at its first event";

    const std::set<std::string> cursor{"name", "cur_roadtrip", "cur_roadtrip_part", "event_finished", "new_finished", "cutscene_finished"};
    std::set<std::string> names;
    auto check = [&](const nlohmann::json& ev) {
        std::set<std::string> keys;
        for (const auto& [k, v] : ev.items()) keys.insert(k);
        // Comparing whole sets makes an extra key fail as well as a missing one, so a new cursor
        // field must be added here too.
        EXPECT_EQ(keys, cursor) << ev.dump();
        // Both loops below share the names set, so an event listed under a part and again in
        // other_events fails.
        EXPECT_TRUE(names.insert(ev["name"].get<std::string>()).second) << "listed once: " << ev["name"];
    };
    for (const auto& part : story["parts"])
        for (const auto& ev : part["events"]) check(ev);
    for (const auto& ev : story["other_events"]) check(ev);
    for (const char* expected : {"s_event_place_motel", "ev_daily"}) EXPECT_TRUE(names.count(expected)) << expected;
    eng::Device::setDataPathOverride("");
}

}  // namespace
