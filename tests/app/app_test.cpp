// The executable's command line: bad options and bad content exit with status 2.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/App.h"
#include "app/DemoComponents.h"
#include "app/Options.h"
#include "engine/content/Content.h"
#include "engine/content/Registration.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Kind.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/InputScript.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/services/SaveFile.h"
#include "engine/services/ShareSheet.h"
#include "tests/engine/device/OtherCopy.h"
#include "tests/engine/device/TempDir.h"
#include "tests/support/TestWorld.h"

// Counts, each frame, whether a GL context exists and whether the previous frame was drawn.
class DrawProbe : public eng::Behaviour {
public:
    // Static because a run builds and destroys its own world, so a test can only read the counts
    // through the class once app::run has returned. They carry over from one run to the next, so
    // the tests set them to zero before a run whose counts matter.
    static inline int framesWithContext = 0, framesDrawn = 0;
    template <class V> void fields(V&) {}
    void update() override {
        if (eng::GraphicsContext::available()) ++framesWithContext;
        // The renderer may be absent, hence the null test before its stats are read. The scene
        // also needs a Camera, since a frame counts as drawn here only when the stats show more
        // than zero cameras.
        if (auto* r = world()->findSystem<eng::Renderer>(); r && r->stats().cameras > 0) ++framesDrawn;
    }
};
// Registers the class as a kind, which is what lets the test scenes below name it as a component
// with "type": "DrawProbe".
ENG_KIND(DrawProbe)

// Writes the save file `writes` times at its start, as a ride's changes do, and notes where the
// run keeps its data.
class SaveProbe : public eng::Behaviour {
public:
    // A scene can override this through the "writes" field. Tests that look for repeated messages
    // ask for 3, and the others keep this single write.
    int writes = 1;
    // Copied during the run and read after it, when the folder itself may already be gone. A
    // headless run's temporary folder can be checked for removal only because its path is kept
    // here.
    static inline std::string dataFolder, picturesFolder;
    // A running total over the runs of the whole test program. A test that compares it with an
    // exact number has to set it to zero first.
    static inline int written = 0;
    template <class V> void fields(V& v) { v("writes", writes); }
    void start() override {
        dataFolder = eng::Device::dataPath();
        picturesFolder = eng::ShareSheet::picturesFolder();
        eng::SaveFile save;
        save.set("probe", std::vector<std::uint8_t>{1, 2, 3});
        // The value is set once and written repeatedly, so the writes differ in nothing but their
        // number. The result of saveNow is added as a number, and a refused write must not raise
        // the total.
        for (int i = 0; i < writes; ++i) written += save.saveNow();
    }
};
ENG_KIND(SaveProbe)

namespace {

// Counts the kept log lines that contain `text`.
int loggedLines(const std::string& text) {
    // Looks at whatever the log has kept so far, so a caller turns keeping on with keepLines and
    // empties it with clearKept before its run, and counts before it calls keepLines(0).
    int n = 0;
    // The comparison adds 0 or 1, so a line holding the text twice still counts once.
    for (const std::string& line : eng::Log::keptLines()) n += line.find(text) != std::string::npos;
    return n;
}

// Standard error of one run, line by line.
std::vector<std::string> stderrLinesOf(const std::vector<std::string>& args, int& status) {
    // Capture has to begin before the run and end with GetCapturedStderr after it. Google Test
    // allows one stderr capture at a time, so callers must not open another around this helper.
    testing::internal::CaptureStderr();
    status = app::run(args);
    std::istringstream in(testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    // getline drops the line ends, and a newline at the very end adds no empty entry. One printed
    // message therefore gives a size of exactly 1, while a blank line between messages would count
    // as a line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(AppOptions, ParsesAndRejects) {
    app::Options o;
    std::string err;
    // ASSERT rather than EXPECT, because the optional values are dereferenced below and would be
    // empty if parsing had failed.
    ASSERT_TRUE(app::parseOptions({"--headless", "--frames", "10", "--seed", "7", "--dt", "0.02", "--scene", "demo"}, o, err));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 10);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    // A fresh Options for each group, so that a value seen here comes from these arguments and not
    // from the parse before.
    app::Options f;
    ASSERT_TRUE(app::parseOptions({"--fly", "30"}, f, err));
    EXPECT_FLOAT_EQ(*f.fly, 30.0f);
    app::Options d;
    ASSERT_TRUE(app::parseOptions({"--autopilot-bikes", "4", "--autopilot-hero", "--log-sound", "--dev-no-traffic"}, d, err));
    EXPECT_TRUE(d.devNoTraffic);
    EXPECT_EQ(d.autopilotBikes, 4);
    EXPECT_TRUE(d.autopilotHero);
    EXPECT_TRUE(d.logSound);
    // One list per way to fail: an unknown option, a missing value, a word for a number, a zero
    // delta, a negative length, a zero fly value, and a bike count below or above the range. 4
    // bikes pass above, while -1 and 17 do not.
    for (auto bad : std::vector<std::vector<std::string>>{{"--nope"}, {"--frames"}, {"--frames", "ten"}, {"--dt", "0"}, {"--seconds", "-1"}, {"--fly", "0"},
                                                          {"--autopilot-bikes", "-1"}, {"--autopilot-bikes", "17"}, {"--autopilot-bikes"}}) {
        app::Options x;
        EXPECT_FALSE(app::parseOptions(bad, x, err)) << bad[0];
        EXPECT_FALSE(err.empty());
    }
    // The same refusal through the whole program: a failed parse must come out of run as status 2.
    EXPECT_EQ(app::run({"--definitely-not-an-option"}), 2);
}

TEST(AppOptions, TaskAndLogCombatAreDeveloperOptions) {
    app::Options o;
    std::string err;
    ASSERT_TRUE(app::parseOptions({"--task", "combat_road_watch", "--log-combat"}, o, err)) << err;
    EXPECT_EQ(o.task, "combat_road_watch");
    EXPECT_TRUE(o.logCombat);
    // Guards the defaults: with no arguments neither switch may be on, or an ordinary run would
    // start a chosen task or fill its log.
    app::Options plain;
    ASSERT_TRUE(app::parseOptions({}, plain, err));
    EXPECT_TRUE(plain.task.empty());
    EXPECT_FALSE(plain.logCombat);
    // A missing value and an empty one are different mistakes, but both messages must name the
    // option so the user knows which argument to mend.
    for (auto bad : std::vector<std::vector<std::string>>{{"--task"}, {"--task", ""}}) {
        app::Options x;
        EXPECT_FALSE(app::parseOptions(bad, x, err));
        EXPECT_NE(err.find("--task"), std::string::npos) << err;
    }
    const std::string usage = app::usageText();
    EXPECT_NE(usage.find("--task NAME"), std::string::npos);
    EXPECT_NE(usage.find("--log-combat"), std::string::npos);
}

// A name the content lacks, or an empty one, for a developer start is refused before the ride
// starts: one line, status 2.
TEST(AppRun, AnUnknownOrEmptyNameToStartIsOneLineAndStatusTwo) {
    struct Case {
        const char* option;
        const char* name;
        const char* says;
    };
    // An unknown name and an empty name get different messages, so both are tried for each option.
    // The text is matched as a part of the line, which leaves room for a prefix in front of it.
    for (const Case& c : {Case{"--task", "no_such_task", "--task: no task \"no_such_task\""},
                          Case{"--task", "", "--task takes a task's name, not an empty name"},
                          Case{"--event", "no_such_event", "--event: no event \"no_such_event\""},
                          Case{"--event", "", "--event takes an event's name, not an empty name"},
                          Case{"--message", "no_such_preset", "--message: no message preset \"no_such_preset\""},
                          Case{"--message", "", "--message takes a message preset's name, not an empty name"},
                          Case{"--scene", "no_such_scene", "no scene \"no_such_scene\""},
                          Case{"--scene", "", "--scene takes a scene's name, not an empty name"}}) {
        SCOPED_TRACE(std::string(c.option) + " '" + c.name + "'");
        test::TempDir data;
        // The override is global to the process. It is put back to the empty string after the run,
        // before the checks, so a failed ASSERT cannot leave later tests pointed at a deleted
        // folder.
        eng::Device::setDataPathOverride(data.path());
        // Starts at a value that no test expects, so a status that was not filled in cannot pass
        // for a result.
        int status = -1;
        const auto lines = stderrLinesOf({"--headless", "--frames", "5", c.option, c.name, "--content",
                                          eng::Content::defaultRoot().string()}, status);
        eng::Device::setDataPathOverride("");
        EXPECT_EQ(status, 2);
        // Must stop the test on failure, since lines[0] is read next and does not exist when
        // nothing was printed.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
}

// --task starts its task at the first task point in place of the scheme's draw; --log-combat
// logs each action start with its frame, phase, record and kind.
TEST(AppRun, TheDevelopersTaskStartsFirstAndLogCombatLogsEachActionStart) {
    test::TempDir data;
    eng::Device::setDataPathOverride(data.path());
    // Keeps enough lines that the ones from the start of the ride are still there when the run
    // ends. Clearing afterwards drops what earlier tests left behind.
    eng::Log::keepLines(20000);
    eng::Log::clearKept();
    const int status = app::run({"--headless", "--seconds", "3", "--seed", "1", "--task", "combat_road_watch", "--log-combat",
                                 "--content", eng::Content::defaultRoot().string()});
    std::vector<std::string> started, actions;
    for (const std::string& l : eng::Log::keptLines()) {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        // A line that merely mentions a started task further in is not collected.
        if (l.rfind("task started: ", 0) == 0) started.push_back(l);
        if (l.rfind("combat frame ", 0) == 0) actions.push_back(l);
    }
    // The lines wanted were copied into the two vectors above, so keeping can be switched off
    // before the checks, and a failing ASSERT leaves no global setting behind.
    eng::Log::keepLines(0);
    eng::Device::setDataPathOverride("");
    EXPECT_EQ(status, 0);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started[0], "task started: combat_road_watch");
    ASSERT_GE(actions.size(), 3u);
    EXPECT_NE(actions[0].find("phase 0 record 0 CA_wait_game_start \"ca_wait_game_start\""), std::string::npos) << actions[0];
    EXPECT_NE(actions[1].find("phase 0 record 1 CA_wait_ene_posfit"), std::string::npos) << actions[1];

    // Without the switch the same run logs no action.
    eng::Log::keepLines(20000);
    // Without this the combat lines of the first run would still be kept and the count of zero
    // below would fail.
    eng::Log::clearKept();
    eng::Device::setDataPathOverride(data.path());
    EXPECT_EQ(app::run({"--headless", "--seconds", "1", "--seed", "1", "--task", "combat_road_watch", "--content",
                        eng::Content::defaultRoot().string()}), 0);
    EXPECT_EQ(loggedLines("combat frame "), 0);
    // Shows that the chosen task did start in this run too, so the missing combat lines are not
    // explained by a missing task.
    EXPECT_EQ(loggedLines("task started: combat_road_watch"), 1);
    eng::Log::keepLines(0);
    eng::Device::setDataPathOverride("");
}

TEST(AppOptions, RunLengthsWhoseFrameCountOverflowsAreRefused) {
    struct Case { std::vector<std::string> args; bool ok; };
    // The limit applies to length divided by delta, not to either number alone. 1 s at 1e-40 is
    // 1e40 frames and is refused, while 120 s at 0.02 is 6000 frames. 1e9 s at the default
    // sixtieth of a second is 6e10 frames, more than 32 bits hold, and must still be accepted.
    const Case cases[] = {
        {{"--seconds", "1e19"}, false},
        {{"--seconds", "1", "--dt", "1e-40"}, false},
        {{"--dt", "1e-40", "--seconds", "1"}, false},  // in either order
        {{"--seconds", "1e300", "--dt", "1"}, false},
        {{"--seconds", "120", "--dt", "0.02"}, true},
        {{"--seconds", "1e9"}, true},
    };
    for (const Case& c : cases) {
        app::Options o;
        std::string err;
        SCOPED_TRACE(c.args[1]);
        EXPECT_EQ(app::parseOptions(c.args, o, err), c.ok) << err;
        if (!c.ok) {
            EXPECT_NE(err.find("more than a run can count"), std::string::npos) << err;
        }
    }
    app::Options o;
    std::string err;
    ASSERT_TRUE(app::parseOptions({"--seconds", "120"}, o, err));
    // The default delta is a sixtieth of a second, so 120 s is 120 x 60 = 7200 frames.
    EXPECT_EQ(o.headlessFrames(), 7200);
    EXPECT_EQ(o.headlessFrames(500), 7200) << "--seconds wins over the script's length";
    // Without a length the run goes on 10 s past an input script's last event, capped.
    app::Options d;
    EXPECT_EQ(d.headlessFrames(), 600);
    // The script ends at 100 s and 10 s are added: 110 x 60 = 6600 frames. With no script the same
    // rule leaves 10 s, which is 600.
    EXPECT_EQ(d.headlessFrames(100), 6600);
    // A script's length is clamped to the limit, whereas a --seconds value that is too long is
    // refused when the options are parsed.
    EXPECT_EQ(d.headlessFrames(1e300), app::kMaxFrames);
    // Parsed into the same Options on purpose: once a frame count is given, the script's 100 s no
    // longer matter.
    ASSERT_TRUE(app::parseOptions({"--frames", "30"}, d, err));
    EXPECT_EQ(d.headlessFrames(100), 30);
    EXPECT_EQ(app::run({"--headless", "--seconds", "1e19"}), 2);
}

TEST(AppDemo, ASpawnerThatKeepsANegativeCountKeepsNone) {
    testing_support::TestWorld t;
    t.addTemplate(R"({"name": "crate"})");
    // The holder is listed as its own object so that the children the spawner keeps can be counted
    // apart from everything else in the scene.
    ASSERT_TRUE(t.build(R"([{"name": "holder"},
        {"name": "spawner", "components": [{"type": "DemoSpawner", "prefab": {"template": "crate"}, "interval": 0.05,
                                            "keep": -3, "holder": {"ref": "holder"}}]}])"));
    t.step(30);
    // Both checks are needed. An empty holder alone would also fit a spawner that made nothing, so
    // the total of spawned objects must be above zero while none remain.
    EXPECT_GT(t.find("spawner")->getComponent<demo::DemoSpawner>()->spawned, 0);
    EXPECT_EQ(t.find("holder")->transform()->childCount(), 0);
}

TEST(AppRun, BrokenContentExitsWithStatusTwoAndGoodContentRunsAndDumps) {
    testing_support::TempContent bad;
    // Well-formed JSON whose component type is not registered, so the failure comes from checking
    // the content and not from the JSON parser. A run and a content check must agree on the
    // status.
    bad.write("scenes/game.json", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})");
    EXPECT_EQ(app::run({"--headless", "--frames", "1", "--content", bad.root().string()}), 2);
    EXPECT_EQ(app::run({"--check-content", "--content", bad.root().string()}), 2);

    testing_support::TempContent good;
    good.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    // Placed beside the content root rather than inside it, so the dump does not become part of
    // the content being read.
    std::string dump = (good.root().parent_path() / "dump.json").string();
    EXPECT_EQ(app::run({"--headless", "--frames", "3", "--content", good.root().string(), "--dump", dump}), 0);
    std::ifstream in(dump);
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frame"], 3);
    EXPECT_EQ(j["objects"][0]["name"], "hello");
}

// A number beyond the range of a double is a malformed file like any other: one line, status 2.
TEST(AppRun, ANumberBeyondADoubleExitsWithStatusTwo) {
    testing_support::TempContent content;
    content.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    // The largest double is about 1.8e308, so -1e400 has no finite value. The scene next to it is
    // valid, which leaves this asset as the reason for the refusal.
    content.write("assets/huge.json", R"({"kind": "physics_settings", "name": "huge", "gravity": [0, -1e400, 0]})");
    EXPECT_EQ(app::run({"--check-content", "--content", content.root().string()}), 2);
    EXPECT_EQ(app::run({"--headless", "--frames", "1", "--content", content.root().string()}), 2);

    testing_support::TempContent good;
    good.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    // The same kind of number in an input script, which is read through --input. The content is
    // valid this time, so the script alone has to stop the run.
    good.write("input.json", R"([{"t": 8e737, "key": "space"}])");
    EXPECT_EQ(app::run({"--headless", "--frames", "1", "--content", good.root().string(), "--input", (good.root() / "input.json").string()}), 2);
}

TEST(AppRun, AHubWithMissingReferencesStopsTheStartWithStatusTwo) {
    testing_support::TempContent dir;
    // The component is given no fields at all, so its references stay unset although the JSON and
    // the type name are good. The start itself must notice this and end the run.
    dir.write("scenes/game.json", R"({"objects": [{"name": "hub", "components": [{"type": "G"}]}]})");
    EXPECT_EQ(app::run({"--headless", "--frames", "1", "--content", dir.root().string()}), 2);
}

// The warning is said once, however many parts of the game ask for the folder, and so is the
// refusal of the save store's writes.
TEST(AppRun, ASecondCopyOnTheSameDataFolderSaysSoOnceAndRunsOn) {
    test::TempDir data;
    eng::Device::setDataPathOverride(data.path());
    testing_support::TempContent good;
    good.write("scenes/game.json", R"({"objects": [{"name": "saver", "components": [{"type": "SaveProbe", "writes": 3}]}]})");
    eng::Log::keepLines(100);
    eng::Log::clearKept();
    int status = -1;
    {
        // Holds the folder for exactly as long as this block lasts, so the run inside it is the
        // second copy. The block ends before the data folder's override is taken back.
        test::OtherCopy first(data.path());
        // If the lock were not held, the run would be the first copy and would save normally, and
        // the counts below would mean nothing.
        ASSERT_TRUE(first.held());
        status = app::run({"--headless", "--frames", "2", "--content", good.root().string()});
    }
    const int warned = loggedLines("this copy runs without saving");
    const int named = loggedLines("another copy of the game is using " + data.path());
    const int refused = loggedLines("save file not written: another copy");
    eng::Log::keepLines(0);
    eng::Device::setDataPathOverride("");
    // Being unable to save is not an error for the run: it goes to its end with status 0.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(warned, 1);
    EXPECT_EQ(refused, 1);
    // Counts the folder's name across both messages: one warning plus one refusal makes 2,
    // although the probe tried to write three times.
    EXPECT_EQ(named, 2) << "the warning and the refused write name the folder";
    EXPECT_FALSE(std::filesystem::exists(data.file("save.dat")));
}

// A data folder that cannot be made is said once, and so is each write it refuses.
TEST(AppRun, AnUnusableDataFolderIsSaidOnce) {
    test::TempDir tmp;
    // An ordinary file stands where the folder's parent should be, so creating the folder fails
    // whatever rights the user running the tests has.
    ASSERT_TRUE(eng::Device::writeFileAtomic(tmp.file("a_file"), std::string_view("not a folder")));
    const std::string folder = tmp.file("a_file") + "/data";
    testing_support::TempContent good;
    good.write("scenes/game.json", R"({"objects": [{"name": "saver", "components": [{"type": "SaveProbe", "writes": 3}]}]})");
    eng::Log::keepLines(100);
    eng::Log::clearKept();
    const int status = app::run({"--headless", "--frames", "2", "--content", good.root().string(), "--data-dir", folder});
    const int uncreated = loggedLines("data folder " + folder + " could not be created");
    const int refused = loggedLines("save file not written");
    eng::Log::keepLines(0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(uncreated, 1);
    EXPECT_EQ(refused, 1);
}

// A headless run nobody pointed at a folder writes into a fresh one of its own, gone at the end;
// a named folder (--data-dir, else $DUSKROVER_DATA_DIR) is used as it is and kept.
TEST(AppRun, AHeadlessRunNeverWritesThePlayersDataFolder) {
    test::TempDir home;
    const std::string players = home.path() + "/xdg/duskrover";
    // These point every place the player's folder could be derived from into the temporary home,
    // so a mistake in the run would show up there and not touch the real user's data. The old
    // values come back when the objects go out of scope.
    test::ScopedEnv xdg("XDG_DATA_HOME", (home.path() + "/xdg").c_str());
    test::ScopedEnv homeDir("HOME", home.path().c_str());
    test::ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    testing_support::TempContent content;
    content.write("scenes/game.json", R"({"objects": [{"name": "saver", "components": [{"type": "SaveProbe"}]}]})");
    const std::vector<std::string> args{"--headless", "--frames", "2", "--content", content.root().string()};
    // Takes its list by value and puts the shared arguments in front, so the base list stays
    // unchanged for the runs that use it alone.
    auto withArgs = [&](std::vector<std::string> more) {
        more.insert(more.begin(), args.begin(), args.end());
        return more;
    };
    {
        // Removed explicitly, since a value set on the machine running the tests would count as a
        // named folder and no temporary one would be made.
        test::ScopedEnv unset("DUSKROVER_DATA_DIR", nullptr);
        SaveProbe::written = 0;
        EXPECT_EQ(app::run(args), 0);
        EXPECT_EQ(SaveProbe::written, 1) << "the run saved, somewhere";
        EXPECT_FALSE(std::filesystem::exists(players)) << "not in the player's folder";
        // The position found must be 0, so the folder has to lie under the system's temporary
        // directory and not just contain its name somewhere.
        EXPECT_EQ(SaveProbe::dataFolder.rfind(std::filesystem::temp_directory_path().string(), 0), 0u) << SaveProbe::dataFolder;
        EXPECT_EQ(SaveProbe::picturesFolder, SaveProbe::dataFolder + "/pictures");
        EXPECT_FALSE(std::filesystem::exists(SaveProbe::dataFolder)) << "the temporary folder is removed";

        const std::string named = home.path() + "/named";
        EXPECT_EQ(app::run(withArgs({"--data-dir", named})), 0);
        EXPECT_EQ(SaveProbe::dataFolder, named);
        EXPECT_TRUE(std::filesystem::exists(named + "/save.dat"));
        // A named folder is kept after the run, and so are the files in it, the lock file as well
        // as the save.
        EXPECT_TRUE(std::filesystem::exists(named + "/duskrover.lock"));
        EXPECT_EQ(SaveProbe::picturesFolder, named + "/pictures");
        EXPECT_FALSE(std::filesystem::exists(players));
    }
    const std::string fromEnvironment = home.path() + "/env";
    test::ScopedEnv set("DUSKROVER_DATA_DIR", fromEnvironment.c_str());
    EXPECT_EQ(app::run(args), 0);
    EXPECT_EQ(SaveProbe::dataFolder, fromEnvironment);
    EXPECT_TRUE(std::filesystem::exists(fromEnvironment + "/save.dat"));
    // Asked outside any run, so it shows that the run's own pictures folder did not stick. With
    // XDG_PICTURES_DIR unset, the answer comes from HOME.
    EXPECT_EQ(eng::ShareSheet::picturesFolder(), home.path() + "/Pictures/duskrover") << "back to the environment's after the run";

    app::Options o;
    std::string err;
    EXPECT_FALSE(app::parseOptions({"--data-dir", ""}, o, err));
    EXPECT_FALSE(app::parseOptions({"--data-dir"}, o, err));
}

// Content without the game's own scene is broken: one line naming the file, status 2, in a check
// as in a run. The engine demo runs only when asked for.
TEST(AppRun, ContentWithoutTheGameSceneIsAnError) {
    testing_support::TempContent content;
    content.write("scenes/demo.json", R"({"objects": [{"name": "demo_thing"}]})");
    const std::string root = content.root().string();
    // Both ways of loading are tried with the same content, since a check that passed content
    // which a run then refuses would be of no use.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--frames", "1", "--content", root},
                                                 std::vector<std::string>{"--check-content", "--content", root}}) {
        SCOPED_TRACE(args[0]);
        int status = -1;
        const auto lines = stderrLinesOf(args, status);
        EXPECT_EQ(status, 2);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find((content.root() / "scenes" / "game.json").string() + ": missing"), std::string::npos) << lines[0];
        // More than one line of output is allowed here, but the missing file may be named in just
        // one of them. The first line is the one that must hold its full path.
        int missing = 0;
        for (const std::string& l : lines) missing += l.find("game.json") != std::string::npos;
        EXPECT_EQ(missing, 1);
    }
    // Naming another scene lifts the need for the game's own, so the same folder now runs to
    // status 0.
    EXPECT_EQ(app::run({"--headless", "--frames", "1", "--content", root, "--scene", "demo"}), 0);
}

// A bad option is its own line and a pointer to --help, not the whole usage text.
TEST(AppOptions, ABadOptionIsOneLine) {
    // An unknown option, a bad value and a missing value take different ways through the parser
    // but must end in the same form: the program's name first, then the pointer to --help.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--nope"}, std::vector<std::string>{"--frames", "ten"},
                                                std::vector<std::string>{"--seed"}}) {
        int status = -1;
        const auto lines = stderrLinesOf(bad, status);
        EXPECT_EQ(status, 2);
        ASSERT_EQ(lines.size(), 1u) << bad[0];
        EXPECT_EQ(lines[0].rfind("duskrover: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("see --help"), std::string::npos) << lines[0];
    }
    const std::string usage = app::usageText();
    for (const char* named : {"--data-dir", "DUSKROVER_DATA_DIR", "DUSKROVER_CONTENT"})
        EXPECT_NE(usage.find(named), std::string::npos) << named;
}

// A run without a window and without --frames or --seconds lasts the default 10 game seconds,
// also when it was not asked to be headless (no display) and only asked for --stats.
TEST(AppRun, AHeadlessRunWithoutALengthLastsTenSeconds) {
    // Both variables have to go, as either one could still lead to a display and the --stats run
    // would then open a window.
    test::ScopedEnv x("DISPLAY", nullptr);
    test::ScopedEnv wl("WAYLAND_DISPLAY", nullptr);
    testing_support::TempContent good;
    good.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    const std::string dump = (good.root().parent_path() / "dump.json").string();
    for (const char* mode : {"--headless", "--stats"}) {
        SCOPED_TRACE(mode);
        // Keeps what the run prints out of the test's own output. The text is fetched and dropped
        // after the run, because the capture has to be closed before the next pass opens another.
        testing::internal::CaptureStdout();
        EXPECT_EQ(app::run({mode, "--dt", "0.5", "--content", good.root().string(), "--dump", dump}), 0);
        testing::internal::GetCapturedStdout();
        std::ifstream in(dump);
        EXPECT_EQ(nlohmann::json::parse(in)["frame"], 20) << "10 s at 0.5 s a frame";
    }
    app::Options o;
    std::string err;
    // The delta is checked against the default length even when no length is given: 10 s divided
    // by 1e-37 is 1e38 frames.
    EXPECT_FALSE(app::parseOptions({"--dt", "1e-37"}, o, err)) << "the default length at that delta is more frames than a run counts";
    EXPECT_NE(err.find("more than a run can count"), std::string::npos) << err;
}

// An input script that is a folder, an endless device or too large is one line and status 2.
TEST(AppRun, AnUnreadableInputScriptIsOneLineAndStatusTwo) {
    testing_support::TempContent good;
    good.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    // Valid JSON, an empty list padded with spaces, and two bytes over the limit because of the
    // brackets. Its size is the one thing wrong with it.
    good.write("big.json", "[" + std::string(eng::InputScript::kMaxFileBytes, ' ') + "]");
    // The repeat time is above zero but so short that one frame would span an immense number of
    // repeats, so a check for zero alone would let it through.
    good.write("fast.json", R"({"repeat_every": 1e-300, "events": [{"t": 0, "key": "space"}]})");
    // /dev/zero has no end, so a reader that first took in the whole file would not return. The
    // limit has to hold while reading.
    for (const std::string& script : {good.root().string(), std::string("/dev/zero"), (good.root() / "big.json").string(),
                                      (good.root() / "fast.json").string()}) {
        SCOPED_TRACE(script);
        int status = -1;
        const auto lines = stderrLinesOf({"--headless", "--frames", "2", "--content", good.root().string(), "--input", script}, status);
        EXPECT_EQ(status, 2);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("duskrover: input script " + script + ": ", 0), 0u) << lines[0];
    }
}

TEST(AppRun, DevBlastsLetAnInputScriptSetOffABlastInTheRide) {
    test::TempDir data;
    eng::Device::setDataPathOverride(data.path());
    const std::string script = (eng::Content::defaultRoot() / "input" / "blasts.json").string();
    int blasts = 0;
    // Script, seed and length are the same in both passes, so the switch is the one difference.
    // Without it the script's blast must do nothing: 0 lines against 1.
    for (bool dev : {false, true}) {
        eng::Log::keepLines(2000);
        eng::Log::clearKept();
        std::vector<std::string> args{"--headless", "--seconds", "1.7", "--seed", "1", "--input", script};
        if (dev) args.push_back("--dev-blasts");
        EXPECT_EQ(app::run(args), 0);
        blasts = 0;
        for (const std::string& line : eng::Log::keptLines())
            if (line.rfind("bang \"debug\"", 0) == 0) ++blasts;
        EXPECT_EQ(blasts, dev ? 1 : 0) << (dev ? "with" : "without") << " --dev-blasts";
    }
    eng::Log::keepLines(0);
    eng::Device::setDataPathOverride("");
}

// The first cars are laid in the ride's first frames, so the switch must be on before them.
TEST(AppRun, DevNoTrafficKeepsEveryCarOffTheRoad) {
    test::TempDir data;
    eng::Device::setDataPathOverride(data.path());
    const std::string dump = data.path() + "/dump.json";
    for (bool dev : {false, true}) {
        // The first task point starts the traffic task, whatever the scheme draws first.
        std::vector<std::string> args{"--headless", "--seconds", "3", "--seed", "1", "--task", "task_traffic", "--dump", dump};
        if (dev) args.push_back("--dev-no-traffic");
        // Must stop the test on failure, because the dump read next exists only after a run that
        // reached its end.
        ASSERT_EQ(app::run(args), 0);
        std::ifstream in(dump);
        const auto j = nlohmann::json::parse(in);
        int cars = 0;
        // Walks the object tree with a list of child arrays still to visit instead of recursion.
        // The pointers lead into j, which is const and outlives the loop, so they stay valid.
        std::vector<const nlohmann::json*> open{&j["objects"]};
        while (!open.empty()) {
            const nlohmann::json* list = open.back();
            open.pop_back();
            for (const auto& o : *list) {
                // Inactive objects add no cars, but their children are still visited, because each
                // child is judged by its own active flag.
                if (o["active"] == true)
                    for (const auto& c : o["components"]) cars += c["type"] == "car";
                if (o.contains("children")) open.push_back(&o["children"]);
            }
        }
        if (dev) EXPECT_EQ(cars, 0) << "with --dev-no-traffic";
        else EXPECT_GT(cars, 0) << "a plain ride has traffic";
    }
    eng::Device::setDataPathOverride("");
}

TEST(AppRun, AHeadlessRunDrawsOnlyTheFramesItTakesPicturesOf) {
    testing_support::TempContent dir;
    dir.write("scenes/game.json", R"({"objects": [{"name": "eye", "components": [{"type": "Camera"}, {"type": "DrawProbe"}]}]})");
    const std::string content = dir.root().string();

    // No picture asked for: no GL context is opened, nothing is drawn.
    DrawProbe::framesWithContext = DrawProbe::framesDrawn = 0;
    EXPECT_EQ(app::run({"--headless", "--frames", "30", "--content", content}), 0);
    EXPECT_EQ(DrawProbe::framesWithContext, 0);
    EXPECT_EQ(DrawProbe::framesDrawn, 0);

    // A picture every second for a little over two seconds: two frames drawn, two pictures.
    const std::filesystem::path shots = dir.root().parent_path() / "shots";
    std::filesystem::create_directories(shots);
    DrawProbe::framesWithContext = DrawProbe::framesDrawn = 0;
    // 130 frames at the default sixtieth of a second are about 2.2 s, so two whole seconds pass.
    // The run goes on after the second picture, which lets the probe's next update see that frame
    // as drawn.
    EXPECT_EQ(app::run({"--headless", "--frames", "130", "--width", "64", "--height", "36", "--content", content, "--shots", shots.string()}), 0);
    // Comes after a run that asks for pictures, since a count of zero is the right result without
    // them. The checks above have already been made when a machine without GL skips the rest.
    if (DrawProbe::framesWithContext == 0) GTEST_SKIP() << "no offscreen GL on this machine";
    EXPECT_EQ(DrawProbe::framesDrawn, 2);
    // The folder was made new for this run, so the number of entries in it is the number of
    // pictures.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shots), std::filesystem::directory_iterator()), 2);

    // One screenshot: only the last frame is drawn, and its picture is written.
    const std::string png = (dir.root().parent_path() / "last.png").string();
    DrawProbe::framesDrawn = 0;
    EXPECT_EQ(app::run({"--headless", "--frames", "20", "--width", "64", "--height", "36", "--content", content, "--screenshot", png}), 0);
    EXPECT_EQ(DrawProbe::framesDrawn, 0);  // the drawn frame is the last: no frame after it sees it
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST(AppRun, ListKindsPrintsEveryKindWithItsFieldsAndMethods) {
    app::Options o;
    std::string err;
    ASSERT_TRUE(app::parseOptions({"--list-kinds"}, o, err));
    EXPECT_TRUE(o.listKinds);
    testing::internal::CaptureStdout();
    EXPECT_EQ(app::run({"--list-kinds"}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // Whole lines are compared, so the two leading spaces of a field or method line are part of
    // what is expected.
    std::set<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    // Goes through the registry itself, so a newly registered kind is covered without a change
    // here. An abstract kind may be listed with its mark after the name.
    for (const eng::KindInfo* info : eng::Kinds::all())
        EXPECT_TRUE(lines.count(info->name) || lines.count(info->name + " (abstract)")) << info->name << " is listed";
    // A component with its defaults and data-callable methods, an asset, a record-like struct.
    for (const char* expected : {"road_builder", "  on_road = 20", "  spline_points = []", "nui", "  show_group(text)  [method]",
                                 "mid_decor", "Material", "== components", "== assets"})
        EXPECT_TRUE(lines.count(expected)) << expected;
    EXPECT_NE(std::string(app::usageText()).find("--list-kinds"), std::string::npos);
}

TEST(AppOptions, PerksAreNameCountPairsInOrder) {
    app::Options o;
    std::string err;
    // The option may be repeated and the pairs keep the order of the command line. A count of 0 is
    // valid and must not be taken for a missing one.
    ASSERT_TRUE(app::parseOptions({"--perk", "shield=3", "--perk", "life=0"}, o, err)) << err;
    ASSERT_EQ(o.perks.size(), 2u);
    EXPECT_EQ(o.perks[0], (std::pair<std::string, int>{"shield", 3}));
    EXPECT_EQ(o.perks[1], (std::pair<std::string, int>{"life", 0}));
    // In turn: no equals sign, no name, no count, a word, a negative number, a count above the
    // range and a fraction. The last one shows that the whole value has to be read, as 1.5 must
    // not pass as 1.
    for (const char* bad : {"shield", "=3", "shield=", "shield=two", "shield=-1", "shield=100", "shield=1.5"}) {
        app::Options x;
        EXPECT_FALSE(app::parseOptions({"--perk", bad}, x, err)) << bad;
        EXPECT_NE(err.find("--perk"), std::string::npos);
    }
}

TEST(AppRun, AHeadlessRideWithTheDeveloperCompanyLogsRidersBesideTheHeroAndWhatPlays) {
    test::TempDir data;
    eng::Device::setDataPathOverride(data.path());
    eng::Log::keepLines(20000);
    eng::Log::clearKept();
    // The seed is fixed so the ride repeats. Lane changes and engine loops are still checked only
    // as above zero, since their number depends on how the ride goes.
    const int status = app::run({"--headless", "--seconds", "6", "--seed", "6", "--autopilot-bikes", "2", "--autopilot-hero", "--log-sound",
                                 "--content", eng::Content::defaultRoot().string()});
    int beside = 0, lane_changes = 0, engine = 0, music = 0, summary = 0;
    for (const std::string& l : eng::Log::keptLines()) {
        beside += l.find("rides beside the hero") != std::string::npos;
        lane_changes += l.find("changes lane") != std::string::npos;
        engine += l.find("sound: looping engine_") != std::string::npos;
        // The first ride starts from no screen at all: the menu music plays on (the game music
        // comes with a ride started from a screen).
        music += l.find("sound: plays mus_menu 2D") != std::string::npos;
        // The colon after "plays" sets the summary line apart from a line such as "sound: plays
        // mus_menu 2D", which starts the same way but is counted as music.
        summary += l.rfind("sound: ", 0) != std::string::npos && l.find(" plays: ") != std::string::npos;
    }
    eng::Log::keepLines(0);
    eng::Device::setDataPathOverride("");
    EXPECT_EQ(status, 0);
    // One line for each of the 2 bikes asked for, so a rider that reported itself again and again
    // would fail here.
    EXPECT_EQ(beside, 2);
    EXPECT_GT(lane_changes, 0);
    EXPECT_GT(engine, 0) << "the engine loops are reported while they play";
    EXPECT_EQ(music, 1);
    EXPECT_EQ(summary, 1);
}
