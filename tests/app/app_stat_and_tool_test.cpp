// --stat sets a progress statistic over the saved progress without saving it; --tool
// autodetect-perks fills a shipped road trip's roulette list without starting the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Options.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/services/SaveFile.h"
#include "game/core/OrvoPrefs.h"
#include "tests/engine/device/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

std::string shippedContent() { return eng::Content::defaultRoot().string(); }

// The statistic's count in the progress state of a --dump file.
std::optional<float> dumpedStat(const std::string& dumpFile, const std::string& name) {
    std::ifstream in(dumpFile);
    // With exceptions turned off, a missing or broken dump gives a discarded value. That is
    // neither an object nor an array, so the walk finds nothing and the caller gets nullopt.
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    std::optional<float> found;
    // The lambda receives itself as a parameter because it has no name of its own to call when it
    // recurses.
    auto walk = [&](auto&& self, const nlohmann::json& j) -> void {
        // Once a count is found, the calls still to come return at once, so the first player_stats
        // list holding the name decides.
        if (found) return;
        if (j.is_object()) {
            if (auto it = j.find("player_stats"); it != j.end() && it->is_array())
                for (const auto& s : *it)
                    if (s.value("type", "") == name) found = s.value("count", 0.0f);
            // The search goes through every value because the position of player_stats in the dump
            // is not fixed here.
            for (const auto& [key, v] : j.items()) self(self, v);
        } else if (j.is_array()) {
            for (const auto& v : j) self(self, v);
        }
    };
    walk(walk, dump);
    return found;
}

// The float of a saved record in the data folder, as the next start reads it.
std::optional<float> savedFloat(const std::string& folder, const std::string& key) {
    eng::SaveFile file;
    file.setFolder(folder);
    auto bytes = file.get("_data_");
    std::vector<OrvoPrefs::_data> records;
    // A folder without the record and bytes that cannot be decoded both give nullopt, the same
    // answer as for a missing key.
    if (!bytes || !OrvoPrefs::decode_records(*bytes, records)) return std::nullopt;
    for (const auto& r : records)
        if (r.name == key) return r.F;
    return std::nullopt;
}

}  // namespace

TEST(AppOptions, StatsAreNameValuePairsInOrderAndAMalformedOneIsRefused) {
    app::Options o;
    std::string err;
    // The pairs are kept as a list, not merged by name: gold appears twice and both entries stay,
    // in command-line order. The values may be negative or in exponent form, so 1e3 reads as 1000.
    ASSERT_TRUE(app::parseOptions({"--stat", "gold=600", "--stat", "heroism=-2.5", "--stat", "gold=1e3"}, o, err)) << err;
    ASSERT_EQ(o.statValues.size(), 3u);
    EXPECT_EQ(o.statValues[0], (std::pair<std::string, float>{"gold", 600.0f}));
    EXPECT_EQ(o.statValues[1], (std::pair<std::string, float>{"heroism", -2.5f}));
    EXPECT_EQ(o.statValues[2], (std::pair<std::string, float>{"gold", 1000.0f}));
    // In order: no equals sign, no name, no value, a word, trailing text after a number,
    // not-a-number, and 1e40, which is beyond the largest float of about 3.4e38.
    for (const char* bad : {"gold", "=600", "gold=", "gold=lots", "gold=600x", "gold=nan", "gold=1e40"}) {
        app::Options x;
        EXPECT_FALSE(app::parseOptions({"--stat", bad}, x, err)) << bad;
        EXPECT_NE(err.find("--stat takes NAME=VALUE"), std::string::npos) << err;
    }
    app::Options x;
    EXPECT_FALSE(app::parseOptions({"--stat"}, x, err));
    // The same refusal seen from outside: a run with a malformed pair ends with status 2.
    EXPECT_EQ(app::run({"--stat", "gold=lots"}), 2);
}

TEST(AppOptions, TheToolTakesItsNameAndARoadTrip) {
    app::Options o;
    std::string err;
    ASSERT_TRUE(app::parseOptions({"--tool", "autodetect-perks", "rt_race_story"}, o, err)) << err;
    EXPECT_EQ(o.tool, "autodetect-perks");
    EXPECT_EQ(o.toolTarget, "rt_race_story");
    // In order: no tool name, no road trip, an empty road trip, and an unknown tool with a valid
    // trip.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--tool"}, {"--tool", "autodetect-perks"}, {"--tool", "autodetect-perks", ""}, {"--tool", "repaint", "rt_race_story"}}) {
        app::Options x;
        EXPECT_FALSE(app::parseOptions(bad, x, err)) << bad.size();
        EXPECT_NE(err.find("--tool"), std::string::npos) << err;
    }
    const std::string usage = app::usageText();
    EXPECT_NE(usage.find("--stat NAME=VALUE"), std::string::npos);
    EXPECT_NE(usage.find("--tool autodetect-perks ROADTRIP"), std::string::npos);
}

// The saved gold loads, --stat wins over it for the run, and the save keeps what it held.
TEST(AppRun, AStatWinsOverTheSavedProgressAndIsNotSaved) {
    test::TempDir data;
    {
        // The block destroys the saving world and lifts the path override before the runs below
        // open the same folder through --data-dir.
        eng::Device::setDataPathOverride(data.path());
        testing_support::TestWorld saved;
        ASSERT_TRUE(saved.build(R"([{"name": "prefs", "components": [{"type": "OrvoPrefs", "autostart": true}]}])"));
        OrvoPrefs::SetFloat("player_stats_gold", 250);
        // The value has to be in the file, not only in memory, because the runs below load it from
        // the folder.
        ASSERT_TRUE(OrvoPrefs::_DATA()->flush());
        eng::Device::setDataPathOverride("");
    }
    // Checks the starting point: without a saved 250, the later comparisons would say nothing
    // about which value wins.
    ASSERT_EQ(savedFloat(data.path(), "player_stats_gold"), 250.0f);
    const std::string dump = data.file("dump.json");
    const std::vector<std::string> run{"--headless", "--frames", "2", "--seed", "1", "--content", shippedContent(),
                                       "--data-dir", data.path(), "--dump", dump};
    // Puts the shared arguments in front of the extra ones, so the runs differ only in their
    // --stat options.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), run.begin(), run.end());
        return more;
    };
    // The run without --stat shows that 250 reaches the progress state, so the 600 of the next run
    // can only come from the option.
    ASSERT_EQ(app::run(run), 0);
    EXPECT_EQ(dumpedStat(dump, "gold"), 250.0f) << "the saved progress loads";
    ASSERT_EQ(app::run(with({"--stat", "gold=600", "--stat", "heroism=3"})), 0);
    EXPECT_EQ(dumpedStat(dump, "gold"), 600.0f);
    EXPECT_EQ(dumpedStat(dump, "heroism"), 3.0f);
    // Read from the file after the run that showed 600: still 250, so the option's value stayed in
    // that run.
    EXPECT_EQ(savedFloat(data.path(), "player_stats_gold"), 250.0f) << "the option saved nothing";

    testing::internal::CaptureStderr();
    // The pair is well formed, so the refusal is about the name: the message says that the
    // progress state lacks this statistic, and the status is 2.
    EXPECT_EQ(app::run(with({"--stat", "coins=5"})), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--stat: the progress state has no statistic \"coins\""), std::string::npos);
}

// A shipped race fills its list through the real scene's perk records, with no folder written.
TEST(AppRun, TheAutodetectToolPrintsARaceTripsPerksAndRefusesAnUnknownTrip) {
    test::TempDir data;
    // The folder is given through the environment here, since the command line has no --data-dir;
    // the check for an empty folder below relies on it.
    test::ScopedEnv dataDir("DUSKROVER_DATA_DIR", data.path().c_str());
    eng::Log::keepLines(2000);
    eng::Log::clearKept();
    testing::internal::CaptureStdout();
    const int status = app::run({"--tool", "autodetect-perks", "rt_race_story", "--content", shippedContent()});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::vector<std::string> lines = eng::Log::keptLines();
    eng::Log::keepLines(0);
    EXPECT_EQ(status, 0);
    // Compares the entire standard output, so a stray log line there would fail the test as much
    // as a wrong perk or a different order.
    EXPECT_EQ(out, "rt_race_story _perks_in_roll: speed stability life handling shield nitro_lvl\n");
    const std::vector<std::string> expected{"autodetect_perks_in_roll rt_race_story", "SD"};
    // std::search needs the two lines next to each other and in this order, while other lines may
    // come before and after.
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end());
    EXPECT_TRUE(std::filesystem::is_empty(data.path())) << "no save, no lock";

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::run({"--tool", "autodetect-perks", "rt_nowhere", "--content", shippedContent()}), 2);
    // A refusal leaves standard output empty and puts its message on standard error, so a script
    // reading the list never takes an error for perks.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--tool autodetect-perks: no road trip \"rt_nowhere\""), std::string::npos);
}
