// Where a run's log lines go: a window keeps its terminal to warnings and errors (plus what
// --verbose or a --log-* switch asks for) and writes every line to the log file of its data
// folder; a headless run prints every line, as the README's examples read them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "app/RunLog.h"
#include "engine/core/Log.h"
#include "tests/engine/device/OtherCopy.h"
#include "tests/engine/device/TempDir.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestWorld.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// One line of each kind a run writes: a start-up line (logged before the run knows whether a
// window opened), developer lines of no switch and of two switches, a warning and an error.
void logOneOfEach() {
    eng::Log::info("SAVE DATA");
    eng::Log::info(eng::LogTopic::Story, "story: part part_1, event ev_p1_first_ride");
    eng::Log::info(eng::LogTopic::Combat, "combat frame 12 phase 0 record 1 started");
    eng::Log::warning("share: nothing shared");
    eng::Log::error("content: broken");
}

}  // namespace

TEST(RunLog, AWindowPrintsWarningsAndErrorsAndWritesEveryLineToItsFile) {
    struct Case {
        const char* name;
        bool verbose, logStory;
        bool storyShown, developerShown;
    };
    const Case cases[] = {
        {"plain window", false, false, false, false},
        {"--log-story", false, true, true, false},
        {"--verbose", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir data;
        std::string file;
        testing_support::OutputCapture out;
        {
            app::Options options;
            options.verbose = c.verbose;
            options.logStory = c.logStory;
            app::RunLog log;
            eng::Log::info("display: window 1280x720");  // before the run knows it has a window
            log.route(options, true, data.path(), true);
            file = log.file();
            logOneOfEach();
        }
        const std::string terminal = out.text();
        EXPECT_EQ(has(terminal, "display: window"), c.developerShown) << terminal;
        EXPECT_EQ(has(terminal, "SAVE DATA"), c.developerShown) << terminal;
        EXPECT_EQ(has(terminal, "story: part part_1"), c.storyShown) << terminal;
        EXPECT_EQ(has(terminal, "combat frame 12"), c.developerShown) << terminal;
        EXPECT_TRUE(has(terminal, "warning: share: nothing shared")) << terminal;
        EXPECT_TRUE(has(terminal, "error: content: broken")) << terminal;

        ASSERT_EQ(file, data.file(app::RunLog::kFileName));
        const std::string written = readFile(file);
        for (const char* line : {"display: window 1280x720\n", "SAVE DATA\n", "story: part part_1", "combat frame 12",
                                 "warning: share: nothing shared\n", "error: content: broken\n"})
            EXPECT_TRUE(has(written, line)) << line << " in\n" << written;
        // The routing ends with the run: a later line is no window's.
        testing_support::OutputCapture after;
        eng::Log::info("after the run");
        EXPECT_TRUE(after.contains("after the run"));
        EXPECT_EQ(readFile(file).find("after the run"), std::string::npos);
    }
}

TEST(RunLog, AHeadlessRunPrintsEveryLineAndWritesNoFileIntoItsTemporaryFolder) {
    test::TempDir data;
    testing_support::OutputCapture out;
    {
        app::RunLog log;
        eng::Log::info("display: headless 1280x720");
        log.route(app::Options{}, false, data.path(), false);
        logOneOfEach();
    }
    for (const char* line : {"display: headless", "SAVE DATA", "story: part part_1", "combat frame 12", "warning: share",
                             "error: content"})
        EXPECT_TRUE(out.contains(line)) << line;
    EXPECT_FALSE(std::filesystem::exists(data.file(app::RunLog::kFileName)));
}

TEST(RunLog, TheRunBeforesLogIsKeptAndAnUnwritableFileIsAWarning) {
    test::TempDir data;
    for (const char* run : {"first run", "second run", "third run"}) {
        app::RunLog log;
        log.route(app::Options{}, true, data.path(), true);
        eng::Log::info(run);
    }
    EXPECT_EQ(readFile(data.file(app::RunLog::kFileName)), "third run\n");
    EXPECT_EQ(readFile(data.file(app::RunLog::kPreviousFileName)), "second run\n");

    // Folders where the files should be: the run goes on, and says once why it has no log file.
    test::TempDir blocked;
    std::filesystem::create_directories(blocked.file(app::RunLog::kFileName) + "/x");
    std::filesystem::create_directories(blocked.file(app::RunLog::kPreviousFileName) + "/y");
    testing_support::OutputCapture out;
    {
        app::RunLog log;
        log.route(app::Options{}, true, blocked.path(), true);
        EXPECT_TRUE(log.file().empty());
        eng::Log::info("a line without a file");
    }
    EXPECT_EQ(out.count("warning: "), 1) << out.text();
    EXPECT_TRUE(out.contains("log"));
    EXPECT_FALSE(out.contains("a line without a file")) << "a window's terminal stays quiet all the same";
}

// Through the whole run: a kept data folder gets the log; a second copy of the game on the same
// folder leaves the first copy's log alone.
TEST(RunLog, ARunWritesItsLogIntoAKeptDataFolderUnlessAnotherCopyHoldsIt) {
    testing_support::TempContent content;
    content.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    auto args = [&content](const std::string& folder) {
        return std::vector<std::string>{"--headless", "--frames", "2", "--content", content.root().string(),
                                        "--data-dir", folder};
    };
    // The other copy first: once this process has held a folder, it holds it to its end.
    test::TempDir shared;
    const std::string theirs = shared.file(app::RunLog::kFileName);
    {
        test::OtherCopy other(shared.path());
        ASSERT_TRUE(other.held());
        std::ofstream(theirs) << "the other copy's log\n";
        EXPECT_EQ(app::run(args(shared.path())), 0);
    }
    EXPECT_EQ(readFile(theirs), "the other copy's log\n");
    EXPECT_FALSE(std::filesystem::exists(shared.file(app::RunLog::kPreviousFileName)));

    test::TempDir own;
    testing_support::OutputCapture out;
    ASSERT_EQ(app::run(args(own.path())), 0);
    EXPECT_TRUE(std::filesystem::exists(own.file(app::RunLog::kFileName)));
}

TEST(RunLog, VerboseIsAnOptionOfItsOwn) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::parseOptions({"--verbose", "--log-story"}, o, error)) << error;
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.logStory);
    EXPECT_FALSE(app::Options{}.verbose);
    EXPECT_NE(std::string(app::usageText()).find("--verbose"), std::string::npos);
}
