/*
 * Checks that sharing a file copies it into the pictures folder under a timestamped name, and that
 * attribution starts once without its key reaching the log. Both halves read their results from
 * the log lines kept in memory. That list is shared by the whole process, so the fixture and the
 * attribution test each turn keeping on, clear old lines, and turn it off again at the end. The
 * share tests also replace the clock and the pictures folder, which the fixture puts back after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/services/Attribution.h"
#include "engine/services/ShareSheet.h"
#include "tests/engine/device/TempDir.h"

using eng::Device;
using eng::ShareSheet;

namespace {

// Looks for the text inside single kept lines, so a phrase split over two log lines is not found.
// Keeping must have been turned on before the code under test runs.
bool logHas(const std::string& part) {
    for (const std::string& line : eng::Log::keptLines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class ShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::keepLines(100);
        eng::Log::clearKept();
        // The folder is only named here, not created, so the missing-file test can take its
        // absence as proof that nothing was copied.
        ShareSheet::setPicturesFolderOverride(tmp.path() + "/pictures");
    }
    void TearDown() override {
        ShareSheet::setPicturesFolderOverride("");
        // The clock override is static and would otherwise leak into tests that run later in the
        // same process.
        Device::setNowOverride(std::nullopt);
        eng::Log::keepLines(0);
    }
    test::TempDir tmp;
};

}  // namespace

TEST_F(ShareSheetTest, CopiesTheFileAndLogsSubjectAndText) {
    // A fixed clock makes the file name predictable: 2025-03-07 14:25:01 becomes 20250307-142501,
    // and the last field, 5, does not appear in it.
    Device::setNowOverride(eng::DateTime{2025, 3, 7, 14, 25, 1, 5});
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("Duskrover3.png"), std::string_view("png bytes")));
    ASSERT_TRUE(ShareSheet::shareFile(tmp.file("Duskrover3.png"), "My Result!", "#duskrover3"));
    const std::string copy = tmp.path() + "/pictures/Duskrover3-20250307-142501.png";
    EXPECT_EQ(ShareSheet::lastSharedCopy(), copy);
    EXPECT_EQ(Device::readFile(copy).value_or(std::vector<std::uint8_t>{}),
              (std::vector<std::uint8_t>{'p', 'n', 'g', ' ', 'b', 'y', 't', 'e', 's'}));
    EXPECT_TRUE(logHas("My Result!"));
    EXPECT_TRUE(logHas("#duskrover3"));
    // A second share in the same second does not overwrite the first copy.
    ASSERT_TRUE(ShareSheet::shareFile(tmp.file("Duskrover3.png"), "My Result!", "#duskrover3"));
    EXPECT_EQ(ShareSheet::lastSharedCopy(), tmp.path() + "/pictures/Duskrover3-20250307-142501-2.png");
    EXPECT_TRUE(std::filesystem::exists(copy));
}

TEST_F(ShareSheetTest, MissingFileIsReportedAndDoesNothing) {
    EXPECT_FALSE(ShareSheet::shareFile(tmp.file("nope.png"), "s", "t"));
    EXPECT_TRUE(logHas("does not exist"));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() + "/pictures"));
}

TEST_F(ShareSheetTest, PicturesFolderFromTheEnvironment) {
    ShareSheet::setPicturesFolderOverride("");
    {
        test::ScopedEnv pics("XDG_PICTURES_DIR", (tmp.path() + "/xdgpics/").c_str());
        // The trailing slash of the variable is dropped, so names can be joined to the folder with
        // a single slash.
        EXPECT_EQ(ShareSheet::picturesFolder(), tmp.path() + "/xdgpics");
    }
    {
        test::ScopedEnv pics("XDG_PICTURES_DIR", nullptr);
        test::ScopedEnv home("HOME", tmp.path().c_str());
        // The fallback adds its own subfolder under HOME, whereas a folder taken from
        // XDG_PICTURES_DIR is used as it stands.
        EXPECT_EQ(ShareSheet::picturesFolder(), tmp.path() + "/Pictures/duskrover");
    }
}

TEST(ShareAndAttributionTest, AttributionStartsOnceAndNeverLogsTheKey) {
    eng::Log::keepLines(100);
    eng::Log::clearKept();
    eng::Attribution::reset();
    EXPECT_FALSE(eng::Attribution::start(""));
    EXPECT_FALSE(eng::Attribution::started());
    EXPECT_TRUE(logHas("attribution off"));
    const std::string key = "DevKey22LettersAndDig1";
    EXPECT_TRUE(eng::Attribution::start(key));
    // Starting again still reports success, but must not log a second start; the count below
    // proves it.
    EXPECT_TRUE(eng::Attribution::start(key));
    EXPECT_TRUE(eng::Attribution::started());
    int started = 0;
    for (const std::string& line : eng::Log::keptLines()) {
        EXPECT_EQ(line.find(key), std::string::npos);
        // Adds 1 for a line that matches exactly; a longer line containing the same words does not
        // count.
        started += line == "attribution started";
    }
    EXPECT_EQ(started, 1);
    eng::Attribution::reset();
    eng::Log::keepLines(0);
}
