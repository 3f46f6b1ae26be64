/*
 * Checks that analytics events are kept in memory and, when a target is set, appended to a file as
 * one JSON line each. Analytics is static state shared by the whole process, so the fixture resets
 * it around each test and points it at a temporary folder. The key switches on the file in that
 * folder, while the local log file works without one. logEvent() returns whether the event was
 * written, which the tests compare with the files.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Log.h"
#include "tests/engine/device/TempDir.h"

using eng::Analytics;

namespace {

// A file that is missing or cannot be opened gives an empty list, and the newline after the last
// line adds no empty entry, so the size is the number of events written.
std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::reset();
        Analytics::setFolder(tmp.path());
        eng::Log::keepLines(100);
        eng::Log::clearKept();
    }
    // Runs before tmp is destroyed, so the static state is reset while the folder object is still
    // alive.
    void TearDown() override {
        Analytics::reset();
        eng::Log::keepLines(0);
    }
    test::TempDir tmp;
};

}  // namespace

TEST_F(AnalyticsTest, NothingWrittenWithAnEmptyKey) {
    EXPECT_FALSE(Analytics::enabled());
    EXPECT_FALSE(Analytics::logEvent("hero_dead", {{"story_event", "ev1"}}));
    EXPECT_FALSE(std::filesystem::exists(Analytics::filePath()));
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    // Still kept in memory, marked as not written.
    ASSERT_EQ(Analytics::recentEvents().size(), 1u);
    EXPECT_EQ(Analytics::recentEvents()[0].name, "hero_dead");
    EXPECT_FALSE(Analytics::recentEvents()[0].written);
}

TEST_F(AnalyticsTest, OneWellFormedJsonLinePerEvent) {
    const std::string key = "ABCDEFGHIJ0123456789";
    Analytics::setKey(key);
    EXPECT_TRUE(Analytics::logEvent("hero_damage", {{"story_event", "ev1"},
                                                    {"dmg_cause", "truck"},
                                                    {"active_task", "-none-"},
                                                    {"holded_task", "-none-"}}));
    EXPECT_TRUE(Analytics::logEvent("0.1.0_language", {{"language", "ru"}}));
    EXPECT_TRUE(Analytics::logEvent("no_params"));
    // Quotes, newlines, a tab and a backslash must be escaped: a raw newline would split the event
    // and spoil the count of 5 lines below.
    EXPECT_TRUE(Analytics::logEvent("tricky \"name\"\n", {{"quote\"", "line\nbreak\t\\"}, {"", ""}}));
    // The literal is split because b is a hex digit: written in one piece, \xfeb would be read as
    // a single escape.
    EXPECT_TRUE(Analytics::logEvent("bad utf8", {{"text", std::string("a\xff\xfe" "b")}}));

    const auto file = lines(tmp.file("analytics.jsonl"));
    ASSERT_EQ(file.size(), 5u);
    const std::regex isoTime(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    for (const std::string& line : file) {
        EXPECT_EQ(line.find(key), std::string::npos);
        // ordered_json keeps the order of the file; plain nlohmann::json sorts keys by name, which
        // would hide the parameter order compared below.
        nlohmann::ordered_json j;
        ASSERT_NO_THROW(j = nlohmann::ordered_json::parse(line)) << line;
        ASSERT_TRUE(j.is_object());
        ASSERT_TRUE(j["time"].is_string());
        EXPECT_TRUE(std::regex_match(j["time"].get<std::string>(), isoTime)) << j["time"];
        EXPECT_TRUE(j["event"].is_string());
        EXPECT_TRUE(j["params"].is_object());
    }
    auto first = nlohmann::ordered_json::parse(file[0]);
    EXPECT_EQ(first["event"], "hero_damage");
    std::vector<std::string> order;
    for (auto& [k, v] : first["params"].items()) order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{"story_event", "dmg_cause", "active_task", "holded_task"}));
    EXPECT_EQ(first["params"]["dmg_cause"], "truck");
    auto tricky = nlohmann::json::parse(file[3]);
    EXPECT_EQ(tricky["event"], "tricky \"name\"\n");
    EXPECT_EQ(tricky["params"]["quote\""], "line\nbreak\t\\");
    auto bad = nlohmann::json::parse(file[4]);
    EXPECT_EQ(bad["params"]["text"], "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");  // U+FFFD for each bad byte

    for (const std::string& line : eng::Log::keptLines()) EXPECT_EQ(line.find(key), std::string::npos);
}

TEST_F(AnalyticsTest, KeepsTheLastEventsInMemory) {
    Analytics::setKey("K");
    Analytics::setKeepCount(3);
    for (int i = 0; i < 5; ++i) Analytics::logEvent("e" + std::to_string(i), {{"i", std::to_string(i)}});
    const auto& recent = Analytics::recentEvents();
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].name, "e2");
    EXPECT_EQ(recent[2].name, "e4");
    EXPECT_EQ(recent[2].params, (eng::AnalyticsParams{{"i", "4"}}));
    EXPECT_TRUE(recent[2].written);
    // The kept count limits memory only: e0 and e1 have left the list, but the file holds all
    // five.
    EXPECT_EQ(lines(Analytics::filePath()).size(), 5u);
    Analytics::clearRecent();
    EXPECT_TRUE(Analytics::recentEvents().empty());
}

// The kept events wrap around their slots; a kept count lowered or raised mid-stream keeps the
// newest ones in order, and a report written over an older, longer one leaves none of it behind.
TEST_F(AnalyticsTest, TheKeptEventsFollowTheKeptCountAsItChanges) {
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& e : Analytics::recentEvents()) out.push_back(e.name);
        return out;
    };
    int n = 0;
    auto log = [&](int count) {
        for (int i = 0; i < count; ++i, ++n) Analytics::logEvent("e" + std::to_string(n), {{"i", std::to_string(n)}});
    };
    Analytics::setKeepCount(5);
    log(7);
    EXPECT_EQ(names(), (std::vector<std::string>{"e2", "e3", "e4", "e5", "e6"}));
    Analytics::setKeepCount(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"e5", "e6"}));
    log(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"e6", "e7"}));
    Analytics::setKeepCount(4);
    // Raising the count does not bring back dropped events: e6 and e7 were kept, e8 to e10 make
    // five, and e6 falls out to leave four.
    log(3);
    EXPECT_EQ(names(), (std::vector<std::string>{"e7", "e8", "e9", "e10"}));
    Analytics::setKeepCount(8);
    // Four kept plus four new fill the 8 slots exactly, so nothing is dropped and e7 stays at the
    // front.
    log(4);
    EXPECT_EQ(names(), (std::vector<std::string>{"e7", "e8", "e9", "e10", "e11", "e12", "e13", "e14"}));
    EXPECT_EQ(Analytics::recentEvents().front().params, (eng::AnalyticsParams{{"i", "7"}}));
    EXPECT_EQ(Analytics::recentEvents().back().params, (eng::AnalyticsParams{{"i", "14"}}));

    Analytics::setKeepCount(1);
    // With one slot, "short" takes the place of "long"; the leftover b and c and the 40 characters
    // of a must not show through.
    Analytics::logEvent("long", {{"a", std::string(40, 'x')}, {"b", "2"}, {"c", "3"}});
    Analytics::logEvent("short", {{"a", "1"}});
    ASSERT_EQ(Analytics::recentEvents().size(), 1u);
    EXPECT_EQ(Analytics::recentEvents()[0].name, "short");
    EXPECT_EQ(Analytics::recentEvents()[0].params, (eng::AnalyticsParams{{"a", "1"}}));
    Analytics::clearRecent();
    EXPECT_TRUE(Analytics::recentEvents().empty());
    Analytics::logEvent("after");
    EXPECT_EQ(names(), (std::vector<std::string>{"after"}));
    EXPECT_TRUE(Analytics::recentEvents()[0].params.empty());
}

// A slot's parameter texts keep the room they grew to while events with fewer and then more
// parameters pass through it (a ride's reports build nothing once their texts have fit).
TEST_F(AnalyticsTest, AKeptSlotsParameterTextsKeepTheirRoomAcrossShorterEvents) {
    Analytics::setKeepCount(1);
    // 60 characters is more than the short-string buffer of the common standard libraries, so a
    // capacity of at least 60 under the one-character values at the end shows room kept from the
    // first event.
    const std::string long_text(60, 'x');
    Analytics::logEvent("three", {{"a", long_text}, {"b", long_text}, {"c", long_text}});
    Analytics::logEvent("one", {{"a", "1"}});
    EXPECT_EQ(Analytics::recentEvents()[0].params, (eng::AnalyticsParams{{"a", "1"}}));
    Analytics::logEvent("three again", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    const eng::AnalyticsEvent& e = Analytics::recentEvents()[0];
    EXPECT_EQ(e.params, (eng::AnalyticsParams{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    for (const auto& [key, value] : e.params) EXPECT_GE(value.capacity(), long_text.size()) << key;
}

TEST_F(AnalyticsTest, FailedAppendIsLoggedOnce) {
    Analytics::setKey("K");
    // A directory in the file's place makes both appends fail. Each event returns false and stays
    // in memory, but the two failures give one log line.
    ASSERT_TRUE(std::filesystem::create_directory(tmp.file("analytics.jsonl")));  // cannot be opened for writing
    EXPECT_FALSE(Analytics::logEvent("a"));
    EXPECT_FALSE(Analytics::logEvent("b"));
    int n = 0;
    for (const std::string& line : eng::Log::keptLines()) n += line.find("analytics: event not written") != std::string::npos;
    EXPECT_EQ(n, 1);
    EXPECT_EQ(Analytics::recentEvents().size(), 2u);
}

TEST_F(AnalyticsTest, FileNameIsASetting) {
    Analytics::setKey("K");
    Analytics::setFileName("events.jsonl");
    EXPECT_TRUE(Analytics::logEvent("x"));
    EXPECT_TRUE(std::filesystem::exists(tmp.file("events.jsonl")));
}

// The local log file takes every event without a key, timed by the clock when one is set, and
// leaves the data folder's file alone while the key is empty.
TEST_F(AnalyticsTest, TheLocalLogFileTakesEveryEventWithoutAKeyTimedByTheClock) {
    // Nothing in this test creates the run folder, so the lines can be read back only if it is
    // made on the way.
    const std::string log = tmp.path() + "/run/a.jsonl";
    Analytics::setLogFile(log);
    double now = 1.5;
    // The clock reads now by reference, so changing the variable times the next event; 1.5 is
    // written as the text "1.500" with three decimals.
    Analytics::setClock([&now] { return now; });
    EXPECT_TRUE(Analytics::logEvent("hero_dead", {{"story_event", "ev1"}, {"roadtrip", "0"}}));
    now = 2.25;
    EXPECT_TRUE(Analytics::logEvent("arcade", {{"lvl_reached", "4"}}));
    EXPECT_EQ(lines(log), (std::vector<std::string>{
        R"({"time":"1.500","event":"hero_dead","params":{"story_event":"ev1","roadtrip":"0"}})",
        R"({"time":"2.250","event":"arcade","params":{"lvl_reached":"4"}})"}));
    EXPECT_FALSE(std::filesystem::exists(Analytics::filePath())) << "the outside service stays off";

    Analytics::setKey("K");
    // With a key as well, the event goes to both files: 2 + 1 = 3 lines in the log, and 1 in the
    // folder's file, because the earlier two are not written there afterwards.
    Analytics::logEvent("both");
    EXPECT_EQ(lines(log).size(), 3u);
    EXPECT_EQ(lines(Analytics::filePath()).size(), 1u);
    Analytics::reset();
    EXPECT_TRUE(Analytics::logFile().empty());
}
