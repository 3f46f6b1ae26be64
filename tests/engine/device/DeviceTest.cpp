/*
 * Checks what Device does with the system around the game: the locale, the clock, the data folder,
 * files, web links and display settings. Device is used through static functions, so an override,
 * a recording mode or a changed setting outlives the call that made it, and the tests put such
 * state back before they end. File tests work in a temporary folder, and environment variables are
 * set by scoped objects, one block for each case. Failed write steps are mostly brought about by a
 * hook that picks the step, and messages are checked through the log's kept lines.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "tests/engine/device/TempDir.h"

using eng::DateTime;
using eng::Device;

namespace {

// False for a missing path as well as for a regular file, since stat fails on the first and the
// mode rules out the second. A link to a folder counts as a folder, because stat follows links.
bool isFolder(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Looks for a part of a line, so the log's level prefix or the rest of the wording does not
// matter. It sees kept lines only: a test has to call keepLines first, and clearKept if older
// lines could match.
bool logHas(const std::string& part) {
    for (const std::string& line : eng::Log::keptLines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

// ---- Language ----------------------------------------------------------------------------------------

TEST(DeviceLanguage, LocaleTable) {
    // The rows cover the forms a locale comes in: bare ("de"), with a region after "_" or "-",
    // with an encoding or an "@" modifier, and in mixed case ("EN_us"). Two codes may share a
    // language, as nb and nn do. Whatever is not recognised, the empty text included, ends as
    // English, so the caller gets a usable language name.
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {
        {"ru_RU.UTF-8", "Russian"}, {"de", "German"},           {"de_AT@euro", "German"},
        {"en_GB.UTF-8", "English"}, {"EN_us", "English"},       {"fr_CA", "French"},
        {"es_ES.UTF-8", "Spanish"}, {"pt-BR", "Portuguese"},    {"it_IT", "Italian"},
        {"uk_UA.UTF-8", "Ukrainian"}, {"be_BY", "Belarusian"},  {"pl_PL", "Polish"},
        {"tr_TR.UTF-8", "Turkish"}, {"ja_JP.UTF-8", "Japanese"}, {"ko_KR", "Korean"},
        {"zh_CN.UTF-8", "Chinese"}, {"zh_TW", "Chinese"},       {"nb_NO.UTF-8", "Norwegian"},
        {"nn_NO", "Norwegian"},     {"sr_RS@latin", "Serbian"}, {"cs_CZ", "Czech"},
        {"nl_NL", "Dutch"},         {"sv_SE", "Swedish"},       {"fi_FI", "Finnish"},
        {"ar_EG", "Arabic"},        {"he_IL", "Hebrew"},        {"hi_IN", "Hindi"},
        {"kk_KZ", "Kazakh"},        {"vi_VN", "Vietnamese"},    {"id_ID", "Indonesian"},
        {"C", "English"},           {"C.UTF-8", "English"},     {"POSIX", "English"},
        {"", "English"},            {"xx_YY.UTF-8", "English"}, {"klingon", "English"},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::languageFromLocale(c.locale), c.language) << c.locale;
}

// The order is LC_ALL, then LC_MESSAGES, then LANG. Each block gives the variables different
// languages, so the answer tells which one was read; the last block has none to read and falls
// back to English.
TEST(DeviceLanguage, EnvironmentPrecedence) {
    {
        test::ScopedEnv all("LC_ALL", "de_DE.UTF-8");
        test::ScopedEnv messages("LC_MESSAGES", "fr_FR.UTF-8");
        test::ScopedEnv lang("LANG", "ru_RU.UTF-8");
        EXPECT_EQ(Device::systemLanguage(), "German");
    }
    {
        test::ScopedEnv all("LC_ALL", "");  // empty values are skipped
        test::ScopedEnv messages("LC_MESSAGES", "fr_FR.UTF-8");
        test::ScopedEnv lang("LANG", "ru_RU.UTF-8");
        EXPECT_EQ(Device::systemLanguage(), "French");
    }
    {
        test::ScopedEnv all("LC_ALL", nullptr);
        test::ScopedEnv messages("LC_MESSAGES", nullptr);
        test::ScopedEnv lang("LANG", "ru_RU.UTF-8");
        EXPECT_EQ(Device::systemLanguage(), "Russian");
    }
    {
        test::ScopedEnv all("LC_ALL", nullptr);
        test::ScopedEnv messages("LC_MESSAGES", nullptr);
        test::ScopedEnv lang("LANG", nullptr);
        EXPECT_EQ(Device::systemLanguage(), "English");
    }
}

// ---- Date and time -----------------------------------------------------------------------------------

TEST(DeviceTime, FormatDateAndStamp) {
    // The fields are year, month, day, hour, minute, second and day of the week, counted from
    // Sunday as 0: 7 March 2025 is a Friday, hence the 5. The single-digit values show the zero
    // padding, 14:05:09 becoming 140509.
    DateTime t{2025, 3, 7, 14, 5, 9, 5};
    EXPECT_EQ(Device::formatDate(t), "07/03/2025");
    EXPECT_EQ(Device::formatStamp(t), "20250307-140509");
    // A year below 1000 is padded to four digits, so the text keeps its width.
    EXPECT_EQ(Device::formatDate(DateTime{999, 12, 31, 0, 0, 0, 0}), "31/12/0999");
}

TEST(DeviceTime, NowIsPlausibleAndCanBeFixed) {
    DateTime t = Device::now();
    EXPECT_GE(t.year, 2024);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_GE(t.day, 1);
    EXPECT_LE(t.day, 31);
    EXPECT_LE(t.hour, 23);
    EXPECT_LE(t.minute, 59);
    // 60 is allowed because the C library's seconds field leaves room for a leap second.
    EXPECT_LE(t.second, 60);
    EXPECT_GE(t.dayOfWeek, 0);
    EXPECT_LE(t.dayOfWeek, 6);

    // The override replaces the clock for the whole process until nullopt removes it, so it has to
    // be cleared before another test asks for the real time.
    Device::setNowOverride(DateTime{2024, 2, 29, 23, 59, 58, 4});
    EXPECT_EQ(Device::formatDate(Device::now()), "29/02/2024");
    Device::setNowOverride(std::nullopt);
    EXPECT_GE(Device::now().year, 2024);
}

// ---- Data path ---------------------------------------------------------------------------------------

TEST(DeviceDataPath, SourcesInOrderAndCreated) {
    // The order is DUSKROVER_DATA_DIR, then XDG_DATA_HOME, then .local/share under HOME, with an
    // override set in code ahead of them all. The two shared places get a "duskrover" folder
    // added, while the game's own variable and the override are used as they are. Asking for the
    // path also makes the folder.
    test::TempDir tmp;
    {
        test::ScopedEnv dir("DUSKROVER_DATA_DIR", nullptr);
        test::ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        test::ScopedEnv home("HOME", tmp.path().c_str());
        EXPECT_EQ(Device::dataPath(), tmp.path() + "/.local/share/duskrover");
        EXPECT_TRUE(isFolder(tmp.path() + "/.local/share/duskrover"));
    }
    {
        test::ScopedEnv dir("DUSKROVER_DATA_DIR", nullptr);
        // The slash at the end must not double: "/xdg/" gives "/xdg/duskrover".
        test::ScopedEnv xdg("XDG_DATA_HOME", (tmp.path() + "/xdg/").c_str());
        EXPECT_EQ(Device::dataPath(), tmp.path() + "/xdg/duskrover");
        EXPECT_TRUE(isFolder(tmp.path() + "/xdg/duskrover"));
    }
    {
        // A relative XDG_DATA_HOME is invalid and ignored.
        test::ScopedEnv dir("DUSKROVER_DATA_DIR", nullptr);
        test::ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
        test::ScopedEnv home("HOME", tmp.path().c_str());
        EXPECT_EQ(Device::dataPath(), tmp.path() + "/.local/share/duskrover");
    }
    {
        test::ScopedEnv dir("DUSKROVER_DATA_DIR", (tmp.path() + "/explicit").c_str());
        test::ScopedEnv xdg("XDG_DATA_HOME", (tmp.path() + "/xdg").c_str());
        EXPECT_EQ(Device::dataPath(), tmp.path() + "/explicit");
        EXPECT_TRUE(isFolder(tmp.path() + "/explicit"));
        // Several missing levels are made at once, and the trailing slash is dropped from the
        // answer.
        Device::setDataPathOverride(tmp.path() + "/override/deeper/");
        EXPECT_EQ(Device::dataPath(), tmp.path() + "/override/deeper");
        EXPECT_TRUE(isFolder(tmp.path() + "/override/deeper"));
        // An empty override means none, so the environment decides again.
        Device::setDataPathOverride("");
        EXPECT_EQ(Device::dataPath(), tmp.path() + "/explicit");
    }
}

// A folder that cannot be made is said once, however often the path is asked for.
TEST(DeviceDataPath, AFolderThatCannotBeMadeIsSaidOnce) {
    test::TempDir tmp;
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("a_file"), std::string_view("not a folder")));
    // The parent is a regular file, so no folder can be made there, whatever rights the test runs
    // with.
    const std::string folder = tmp.file("a_file") + "/data";
    eng::Log::keepLines(50);
    eng::Log::clearKept();
    Device::setDataPathOverride(folder);
    // The path is returned even though its folder is missing; the failure shows in the log alone.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Device::dataPath(), folder);
    Device::setDataPathOverride("");
    int said = 0;
    // Each matching line adds one, since the comparison's bool counts as 0 or 1. Matching on the
    // folder's name keeps other messages out of the count.
    for (const std::string& line : eng::Log::keptLines()) said += line.find(folder + " could not be created") != std::string::npos;
    eng::Log::keepLines(0);
    EXPECT_EQ(said, 1);
}

// ---- Files -------------------------------------------------------------------------------------------

TEST(DeviceFiles, AtomicWriteCreatesReplacesAndReads) {
    test::TempDir tmp;
    // Neither "sub" nor "folder" exists yet: the write has to make both.
    const std::string path = tmp.file("sub/folder/data.bin");
    ASSERT_TRUE(Device::writeFileAtomic(path, std::string_view("first")));
    auto read = Device::readFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), "first");
    ASSERT_TRUE(Device::writeFileAtomic(path, std::string_view("second, longer")));
    read = Device::readFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), "second, longer");
    // The content goes to a neighbour ending in ".tmp" that is renamed over the target, so after a
    // success nothing of it may remain.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // Empty files are fine too.
    ASSERT_TRUE(Device::writeFileAtomic(path, std::string_view()));
    read = Device::readFile(path);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
}

// A caller must be able to tell a file that is not there from one that cannot be read, since only
// the first may be taken as a fresh start. The missing flag carries that difference.
TEST(DeviceFiles, ReadFileReportsMissingAndLimits) {
    test::TempDir tmp;
    bool missing = false;
    std::string error;
    EXPECT_FALSE(Device::readFile(tmp.file("nope"), &error, &missing));
    EXPECT_TRUE(missing);
    EXPECT_FALSE(error.empty());

    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("big"), std::string(1000, 'x')));
    // The limit is inclusive: 1000 bytes fail against 999 and pass against 1000. The flag is still
    // true from the call before, so the check below also proves that readFile resets it.
    EXPECT_FALSE(Device::readFile(tmp.file("big"), &error, &missing, 999));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(Device::readFile(tmp.file("big"), nullptr, nullptr, 1000));

    // A folder is not a file.
    EXPECT_FALSE(Device::readFile(tmp.path(), &error, &missing));
    EXPECT_FALSE(missing);
}

// SyncFolder is left out of the list because it comes after the rename, when the old file is
// already gone; the next test covers it.
TEST(DeviceFiles, EveryFailedStepKeepsTheOldFile) {
    test::TempDir tmp;
    const std::string path = tmp.file("data.bin");
    ASSERT_TRUE(Device::writeFileAtomic(path, std::string_view("old content")));
    for (eng::WriteStep step : {eng::WriteStep::CreateFolder, eng::WriteStep::Open, eng::WriteStep::Write,
                                eng::WriteStep::Sync, eng::WriteStep::Close, eng::WriteStep::Rename}) {
        eng::AtomicWriteOptions options;
        // The hook is asked about a step and answers true to make it fail, here for exactly one
        // step in each round.
        options.fail = [step](eng::WriteStep s) { return s == step; };
        std::string error;
        EXPECT_FALSE(Device::writeFileAtomic(path, std::string_view("new content"), options, &error))
            << eng::writeStepName(step);
        // The error text has to name the step that failed.
        EXPECT_NE(error.find(eng::writeStepName(step)), std::string::npos) << error;
        auto read = Device::readFile(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(std::string(read->begin(), read->end()), "old content") << eng::writeStepName(step);
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << eng::writeStepName(step);
    }
}

TEST(DeviceFiles, FailedFolderSyncAfterRenameStillCounts) {
    test::TempDir tmp;
    eng::Log::keepLines(50);
    eng::Log::clearKept();
    const std::string path = tmp.file("data.bin");
    eng::AtomicWriteOptions options;
    options.fail = [](eng::WriteStep s) { return s == eng::WriteStep::SyncFolder; };
    // The rename has already put the new content in place, so reporting a failure would be untrue.
    // The write returns true and leaves a log line.
    EXPECT_TRUE(Device::writeFileAtomic(path, std::string_view("new"), options));
    EXPECT_TRUE(logHas("folder could not be synced"));
    auto read = Device::readFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), "new");
    eng::Log::keepLines(0);
}

TEST(DeviceFiles, InterruptedBeforeRenameLeavesOldFileReadable) {
    test::TempDir tmp;
    const std::string path = tmp.file("data.bin");
    ASSERT_TRUE(Device::writeFileAtomic(path, std::string_view("old content")));
    eng::AtomicWriteOptions options;
    options.fail = [](eng::WriteStep s) { return s == eng::WriteStep::Rename; };
    // Without this option a failed write removes its temporary file, as the test of every step
    // checks.
    options.keepTempOnFailure = true;  // as a crash between write and rename leaves it
    EXPECT_FALSE(Device::writeFileAtomic(path, std::string_view("new content"), options));
    EXPECT_TRUE(std::filesystem::exists(path + ".tmp"));
    auto read = Device::readFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), "old content");
    // The next write replaces the leftover.
    ASSERT_TRUE(Device::writeFileAtomic(path, std::string_view("newer")));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(DeviceFiles, UnwritableTargetFails) {
    test::TempDir tmp;
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("plain"), std::string_view("x")));
    std::string error;
    // A folder under a regular file cannot exist, whoever runs the test (root included).
    EXPECT_FALSE(Device::writeFileAtomic(tmp.file("plain/inside.bin"), std::string_view("y"), {}, &error));
    EXPECT_FALSE(error.empty());
}

// ---- Web links ---------------------------------------------------------------------------------------

class DeviceUrl : public ::testing::Test {
protected:
    // Recording collects the command that would be run instead of launching it, so no browser
    // opens. The list is shared by the whole process, so it is emptied here and again in TearDown.
    void SetUp() override {
        eng::Log::keepLines(50);
        eng::Log::clearKept();
        Device::setUrlRecording(true);
        Device::clearRecordedUrlCommands();
    }
    void TearDown() override {
        Device::setUrlRecording(false);
        Device::clearRecordedUrlCommands();
        eng::Log::keepLines(0);
    }
};

TEST_F(DeviceUrl, AcceptsHttpAndHttps) {
    EXPECT_TRUE(Device::openUrl("https://example.org/game?id=1&x=2"));
    EXPECT_TRUE(Device::openUrl("http://example.org"));
    // The scheme is compared without regard to case.
    EXPECT_TRUE(Device::openUrl("HTTPS://EXAMPLE.ORG"));
    const auto& cmds = Device::recordedUrlCommands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0], (std::vector<std::string>{"xdg-open", "https://example.org/game?id=1&x=2"}));
    EXPECT_EQ(cmds[1], (std::vector<std::string>{"xdg-open", "http://example.org"}));
}

TEST_F(DeviceUrl, RefusesOtherSchemesWithALogLine) {
    const char* refused[] = {
        "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "mailto:a@b.c", "example.org",
        "", "http://", "https://", "https:///path", "http:example.org", " http://example.org",
        "-http://example.org", "xdg-open://x", "data:text/html,hi",
    };
    for (const char* url : refused) {
        // Emptied for each link, so that every refusal has to write its own line and cannot pass
        // on an earlier one.
        eng::Log::clearKept();
        EXPECT_FALSE(Device::openUrl(url)) << url;
        EXPECT_TRUE(logHas("openUrl refused")) << url;
    }
    // Control characters (a newline, a NUL inside the text) are refused too.
    EXPECT_FALSE(Device::openUrl("http://example.org\nrm -rf /"));
    // The length is given because a plain C string would end at the NUL: 18 characters of link,
    // the NUL and the "x" make 20.
    EXPECT_FALSE(Device::openUrl(std::string("http://example.org\0x", 20)));
    EXPECT_TRUE(Device::recordedUrlCommands().empty());
}

// The command is a list of arguments, not a line for a shell, so spaces, semicolons and "$(...)"
// stay plain characters of the one link.
TEST_F(DeviceUrl, ShellTextStaysOneArgument) {
    EXPECT_TRUE(Device::openUrl("http://x; rm -rf"));
    EXPECT_TRUE(Device::openUrl("https://x/$(touch /tmp/pwned)`id`|&&>out"));
    const auto& cmds = Device::recordedUrlCommands();
    ASSERT_EQ(cmds.size(), 2u);
    ASSERT_EQ(cmds[0].size(), 2u);
    EXPECT_EQ(cmds[0][0], "xdg-open");
    EXPECT_EQ(cmds[0][1], "http://x; rm -rf");
    ASSERT_EQ(cmds[1].size(), 2u);
    EXPECT_EQ(cmds[1][1], "https://x/$(touch /tmp/pwned)`id`|&&>out");
}

// The real launch path (fork + execvp), with a stand-in `xdg-open` first on PATH that writes down
// the arguments it got.
TEST_F(DeviceUrl, LaunchPassesExactlyOneArgument) {
    // SetUp switched recording on; this test needs the process really started.
    Device::setUrlRecording(false);
    test::TempDir tmp;
    const std::string out = tmp.file("args.txt");
    {
        // The inner block closes the script before it is run, so its text is fully written and no
        // writer holds it open. The script writes to a ".part" file and moves it into place, so
        // the loop below cannot read half an answer.
        std::ofstream script(tmp.file("xdg-open"));
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << ".part'\nmv '" << out << ".part' '" << out
               << "'\n";
    }
    ASSERT_EQ(::chmod(tmp.file("xdg-open").c_str(), 0755), 0);
    test::ScopedEnv path("PATH", (tmp.path() + ":/usr/bin:/bin").c_str());
    test::ScopedEnv display("DISPLAY", ":99");
    ASSERT_TRUE(Device::openUrl("http://x; rm -rf"));
    std::string content;
    // The launched process runs on its own, so the test looks every 10 ms, 500 times at most,
    // about five seconds. If nothing arrives, content stays empty and the comparison fails.
    for (int i = 0; i < 500 && content.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        content = ss.str();
    }
    // The first line is the argument count, the second the link itself.
    EXPECT_EQ(content, "1\nhttp://x; rm -rf\n");
}

TEST_F(DeviceUrl, NoDisplayLaunchesNothing) {
    Device::setUrlRecording(false);
    test::ScopedEnv display("DISPLAY", nullptr);
    test::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    // The link itself is acceptable, so the answer is true although nothing opens; the log line
    // tells the difference.
    EXPECT_TRUE(Device::openUrl("https://example.org"));
    EXPECT_TRUE(logHas("no display"));
}

// ---- Version and display settings --------------------------------------------------------------------

TEST(DeviceVersion, IsTheOneConstant) {
    // The number is written out here on purpose of the check, so a change of kAppVersion has to be
    // made in this line too.
    EXPECT_EQ(Device::appVersion(), "0.1.0");
    EXPECT_EQ(Device::appVersion(), eng::kAppVersion);
}

TEST(DeviceDisplay, SettersClampAndCountChanges) {
    // The settings belong to the process, so they are saved here and put back at the end. The
    // checks between are all EXPECT, which carry on after a failure, so the last line is still
    // reached.
    const eng::DisplaySettings saved = Device::displaySettings();
    const auto r0 = Device::displaySettingsRevision();
    // Quality is held within 0 to 5: 9 becomes 5 and -3 becomes 0.
    Device::setQualityLevel(9);
    EXPECT_EQ(Device::displaySettings().qualityLevel, 5);
    Device::setQualityLevel(-3);
    EXPECT_EQ(Device::displaySettings().qualityLevel, 0);
    Device::setResolution(960, 540, true);
    EXPECT_EQ(Device::displaySettings().width, 960);
    EXPECT_EQ(Device::displaySettings().height, 540);
    EXPECT_TRUE(Device::displaySettings().fullscreen);
    // A width of zero is not clamped like the quality level: the call leaves the width at 960.
    Device::setResolution(0, 540, false);  // ignored
    EXPECT_EQ(Device::displaySettings().width, 960);
    Device::setTargetFrameRate(30);
    EXPECT_EQ(Device::displaySettings().targetFrameRate, 30);
    Device::setShadows(false);
    EXPECT_FALSE(Device::displaySettings().shadows);
    Device::setShadowDistance(-1.0f);
    EXPECT_EQ(Device::displaySettings().shadowDistance, 0.0f);
    Device::setShadowDistance(4.5f);
    EXPECT_EQ(Device::displaySettings().shadowDistance, 4.5f);
    // The revision lets a reader notice changes by comparing one number. It has to grow when a
    // value changes and stay put when the same value is set again.
    const auto r1 = Device::displaySettingsRevision();
    EXPECT_GT(r1, r0);
    Device::setShadowDistance(4.5f);  // no change, no new revision
    EXPECT_EQ(Device::displaySettingsRevision(), r1);
    Device::setDisplaySettings(saved);
}
