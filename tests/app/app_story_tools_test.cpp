// --tool set-event and --tool start-race: their options, and a run on a data folder of the test's
// own whose next game start resumes at the chosen point.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/App.h"
#include "app/Options.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/services/SaveFile.h"
#include "game/core/OrvoPrefs.h"
#include "tests/engine/device/TempDir.h"

namespace {

std::string shippedContent() { return eng::Content::defaultRoot().string(); }

// The added line break anchors the end of the value: "heroism_lvl = 1" does not match a line
// ending in "= 10". The start is not anchored, which is why callers pass the two leading spaces.
bool has_line(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

}  // namespace

TEST(AppOptions, TheStoryToolsTakeATargetAndSetEventItsSwitches) {
    app::Options o;
    std::string err;
    // The switches follow the target in mixed order, and --road-trip takes the next argument as
    // its number.
    ASSERT_TRUE(app::parseOptions({"--tool", "set-event", "ev_p2_escort", "--fin-cs", "--road-trip", "1", "--play"}, o, err)) << err;
    EXPECT_EQ(o.tool, "set-event");
    EXPECT_EQ(o.toolTarget, "ev_p2_escort");
    EXPECT_TRUE(o.toolFinCs);
    EXPECT_TRUE(o.toolPlay);
    EXPECT_EQ(o.toolRoadTrip, 1);
    // A fresh object, so the checks below see the defaults: no finished cut-scene and road trip 0
    // when the switches are absent.
    app::Options r;
    ASSERT_TRUE(app::parseOptions({"--tool", "start-race", "part_2"}, r, err)) << err;
    EXPECT_EQ(r.tool, "start-race");
    EXPECT_EQ(r.toolTarget, "part_2");
    EXPECT_FALSE(r.toolFinCs);
    EXPECT_EQ(r.toolRoadTrip, 0);

    // Each row pairs a command line with the message it must give. The rows cover a missing or
    // empty target, a road trip that is not a number, switches used without set-event, and an
    // unknown tool name.
    struct Bad {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"--tool", "set-event"}, "--tool set-event needs a story event's name"},
        {{"--tool", "start-race", ""}, "--tool start-race needs a story part's name"},
        {{"--tool", "set-event", "ev", "--road-trip", "two"}, "--road-trip takes a whole number"},
        {{"--fin-cs"}, "--fin-cs belongs to --tool set-event"},
        {{"--tool", "start-race", "part_2", "--road-trip", "2"}, "--road-trip belongs to --tool set-event"},
        {{"--tool", "rewind", "part_2"}, "--tool takes autodetect-perks, set-event or start-race"},
    };
    for (const Bad& b : bad) {
        // Parsed into new options each time, so no row depends on what an earlier one left behind.
        app::Options x;
        EXPECT_FALSE(app::parseOptions(b.args, x, err)) << b.message;
        EXPECT_NE(err.find(b.message), std::string::npos) << err;
    }
    const std::string usage = app::usageText();
    EXPECT_NE(usage.find("--tool set-event EVENT [--play] [--fin-cs] [--road-trip N]"), std::string::npos);
    EXPECT_NE(usage.find("--tool start-race PART"), std::string::npos);
    // The usage text has to tell the user what the tools do to a save when no data folder is
    // named.
    EXPECT_NE(usage.find("without --data-dir they rewrite"), std::string::npos);
}

// A road trip the event does not have is refused with the event's count, and nothing is written.
TEST(AppRun, SetEventRefusesARoadTripTheEventDoesNotHave) {
    // The event has two trips, 0 and 1, so 2 is the first number past the end, 99 lies far beyond
    // it and -1 lies below the start. All three are whole numbers, so the refusal comes from the
    // event's count and not from the number's form.
    for (const char* trip : {"2", "99", "-1"}) {
        SCOPED_TRACE(trip);
        test::TempDir data;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = app::run({"--tool", "set-event", "ev_p2_escort", "--road-trip", trip, "--content", shippedContent(),
                                     "--data-dir", data.path()});
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 2);
        EXPECT_NE(err.find("--road-trip " + std::string(trip) + ": the event ev_p2_escort has 2 road trip(s), numbered from 0 to 1"),
                  std::string::npos)
            << err;
        // A successful set-event begins its report with "wrote" after the event's name, so the
        // word must not appear here.
        EXPECT_EQ(out.find("wrote"), std::string::npos) << out;
    }
}

// The tool wipes the folder's save and writes the story keys; the game's next start at a place
// takes the chosen event as the current one, at the chosen road trip.
TEST(AppRun, SetEventWritesTheFoldersSaveAndTheNextStartResumesThere) {
    // One folder serves both runs: the tool writes it and the game then starts from it.
    test::TempDir data;
    testing::internal::CaptureStdout();
    const int status = app::run({"--tool", "set-event", "ev_p2_escort", "--fin-cs", "--road-trip", "1", "--content",
                                 shippedContent(), "--data-dir", data.path()});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.rfind("set-event ev_p2_escort: wrote ", 0), 0u) << out;
    // What comes before the chosen event is done: part_1 with its race, and the airport event of
    // part_2. The escort itself stays unfinished, with its cut-scene done by --fin-cs and its trip
    // set to 1 by --road-trip, while the finale and the part's race are still open.
    for (const char* line : {"  part_1_ev_p1_convoy_event_fin = 1", "  part_1_race_fin = 1", "  part_2_ev_p2_airport_event_fin = 1",
                             "  part_2_ev_p2_escort_event_fin = 0", "  part_2_ev_p2_escort_cutscene_fin = 1",
                             "  part_2_ev_p2_escort_cur_roadtrip = 1", "  part_2_ev_p2_finale_event_fin = 0", "  part_2_race_fin = 0",
                             "  player_stats_heroism = 0", "  player_stats_heroism_lvl = 2"})
        EXPECT_TRUE(has_line(out, line)) << line << "\n" << out;

    // Log keeping starts after the tool has finished, so the lines checked below come from the
    // game's start alone.
    eng::Log::keepLines(20000);
    eng::Log::clearKept();
    EXPECT_EQ(app::run({"--headless", "--seconds", "1", "--seed", "1", "--place", "--log-story", "--content", shippedContent(),
                        "--data-dir", data.path()}),
              0);
    const std::vector<std::string> lines = eng::Log::keptLines();
    eng::Log::keepLines(0);
    // The prefix ends with a space, so an event whose name only begins with ev_p2_escort would not
    // match. Trips count from 0, so "1/2" is the second of two.
    const bool resumed = std::ranges::any_of(lines, [](const std::string& l) {
        return l.rfind("story: part part_2, event ev_p2_escort ", 0) == 0 && l.find("road trip 1/2") != std::string::npos;
    });
    EXPECT_TRUE(resumed) << "the escort is current at its second road trip";
    // This one must match a whole line: finished 0, cut-scene 1 and road trip 1 are the values the
    // tool wrote, now read back by the game.
    EXPECT_NE(std::ranges::find(lines, "story: loaded part_2/ev_p2_escort finished 0, cut-scene 1, road trip 1"), lines.end());
}

TEST(AppRun, StartRaceWritesThePartsEventsDoneAndAnUnknownTargetChangesNothing) {
    test::TempDir data;
    testing::internal::CaptureStdout();
    // No --play and no second start here: the test looks only at what the tool reports and at what
    // stays in the folder.
    ASSERT_EQ(app::run({"--tool", "start-race", "part_1", "--content", shippedContent(), "--data-dir", data.path()}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // For a race the part's events are done but its race is not, and the next part is untouched.
    for (const char* line : {"  part_1_ev_p1_convoy_event_fin = 1", "  part_1_race_fin = 0", "  part_2_ev_p2_airport_event_fin = 0",
                             "  player_stats_heroism = 10000", "  player_stats_heroism_lvl = 1", "  player_stats_race_lvl = 1"})
        EXPECT_TRUE(has_line(out, line)) << line << "\n" << out;

    // One unknown event and one unknown part, both run on the folder that already holds the first
    // run's save.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--tool", "set-event", "ev_nowhere"}, {"--tool", "start-race", "part_9"}}) {
        std::vector<std::string> run = args;
        for (const std::string& a : {std::string("--content"), shippedContent(), std::string("--data-dir"), data.path()}) run.push_back(a);
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::run(run), 2);
        // The two tools name different things in their messages, so only the shared "no " is
        // looked for.
        EXPECT_NE(testing::internal::GetCapturedStderr().find("no "), std::string::npos);
    }
    // The race keys of the first run are still there.
    eng::SaveFile file;
    file.setFolder(data.path());
    std::vector<OrvoPrefs::_data> records;
    auto bytes = file.get("_data_");
    ASSERT_TRUE(bytes && OrvoPrefs::decode_records(*bytes, records));
    // 10000 is what start-race wrote, whereas set-event reported 0 for the same key in the test
    // above. Finding 10000 therefore shows that the refused runs neither wiped nor rewrote the
    // save.
    EXPECT_TRUE(std::ranges::any_of(records, [](const OrvoPrefs::_data& d) { return d.name == "player_stats_heroism" && d.F == 10000; }));
}
