// Which lines the log wants: a line that goes nowhere (below the terminal's level, of a topic not
// shown, with no file, nothing held and nothing kept) is not wanted and is dropped unseen, so its
// caller may skip building it; a line that goes anywhere is wanted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/device/TempDir.h"
#include "tests/support/TestOutput.h"

namespace {

using eng::Log;
using eng::LogLevel;
using eng::LogTopic;

// Puts the routing back to the start whatever the test left.
struct routing_reset {
    routing_reset() { Log::resetRouting(); }
    ~routing_reset() { Log::resetRouting(); }
};

}  // namespace

TEST(Log, ALineIsWantedWhereItReachesTheTerminal) {
    routing_reset reset;
    struct Case {
        const char* name;
        LogLevel minimum;
        bool storyShown;
        bool info, story, combat, warning, error;
    };
    const Case cases[] = {
        {"every line (a headless run)", LogLevel::Info, false, true, true, true, true, true},
        {"warnings and errors (a window)", LogLevel::Warning, false, false, false, false, true, true},
        {"a window with --log-story", LogLevel::Warning, true, false, true, false, true, true},
        {"errors only (a benchmark)", LogLevel::Error, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::setMinimumLevel(c.minimum);
        Log::showTopic(LogTopic::Story, c.storyShown);
        EXPECT_EQ(Log::infoWanted(), c.info);
        EXPECT_EQ(Log::infoWanted(LogTopic::Story), c.story);
        EXPECT_EQ(Log::infoWanted(LogTopic::Combat), c.combat);
        EXPECT_EQ(Log::wanted(LogLevel::Warning), c.warning);
        EXPECT_EQ(Log::wanted(LogLevel::Error), c.error);
    }
}

TEST(Log, ALineNobodyReadsIsDroppedAndAFileHoldOrKeepWantsEveryLine) {
    routing_reset reset;
    Log::setMinimumLevel(LogLevel::Error);
    {
        testing_support::OutputCapture out;
        Log::info("an unread line");
        Log::warning("an unread warning");
        Log::error("a read error");
        EXPECT_FALSE(out.contains("an unread"));
        EXPECT_TRUE(out.contains("error: a read error"));
    }

    // The file gets every line, whatever the terminal shows.
    test::TempDir dir;
    const std::string path = dir.file("run.log");
    ASSERT_TRUE(Log::setFile(path));
    EXPECT_TRUE(Log::infoWanted());
    EXPECT_TRUE(Log::infoWanted(LogTopic::Sound));
    Log::info("into the file only");
    ASSERT_TRUE(Log::setFile(""));
    EXPECT_FALSE(Log::infoWanted());
    std::ifstream in(path);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, "into the file only\n");

    // Held lines wait until it is known where they go: every one is wanted meanwhile.
    Log::hold();
    EXPECT_TRUE(Log::infoWanted());
    Log::release();
    EXPECT_FALSE(Log::infoWanted());

    // Kept lines (for tests) are every line too.
    Log::keepLines(4);
    EXPECT_TRUE(Log::infoWanted(LogTopic::Story));
    Log::info("kept");
    ASSERT_FALSE(Log::keptLines().empty());
    EXPECT_EQ(Log::keptLines().back(), "kept");
    Log::keepLines(0);
    EXPECT_FALSE(Log::infoWanted(LogTopic::Story));

    // Back to the start: a terminal showing every line.
    Log::resetRouting();
    EXPECT_TRUE(Log::infoWanted());
}
