// The front end end to end: a headless run of a small scene writes the pictures it was asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/App.h"
#include "engine/device/Device.h"
#include "engine/platform/Platform.h"
#include "tests/support/TestWorld.h"


namespace {

namespace fs = std::filesystem;

// Each test gets a small content folder in SetUp, and run() drives the whole application on it
// in-process through app::run. What a run did is judged from its exit status and the files it
// leaves under out.
class RenderApp : public ::testing::Test {
protected:
    void SetUp() override {
        content.write("assets/materials.json", R"([{"kind": "Material", "name": "mat_red", "shader": "unlit", "color": [1, 0, 0, 1]}])");
        // Yaw 90 turns the camera to look along +x, straight at the box. The box is 2 wide and
        // centred at x = 6, so its near face is at x = 5.
        content.write("scenes/shot.json", R"({"objects": [
            {"name": "cam", "rotation": [0, 90, 0], "components": [
                {"type": "Camera", "main": true, "clear_flags": "solid_color", "background_color": [0, 0, 1, 1]}]},
            {"name": "box", "position": [6, 0, 0], "components": [
                {"type": "MeshFilter", "mesh": {"primitive": "box", "size": [2, 2, 2]}},
                {"type": "MeshRenderer", "material": "mat_red"}]}]})");
        // Beside the content root, not inside it, so pictures never mix with the content being
        // loaded.
        out = content.root().parent_path() / "out";
    }
    int run(std::vector<std::string> extra) {
        // The extras follow these defaults, so a test can repeat an option: {"--width", "0"}
        // arrives after "--width 96".
        std::vector<std::string> args = {"--headless", "--content", content.root().string(), "--scene", "shot", "--width", "96", "--height", "64"};
        args.insert(args.end(), extra.begin(), extra.end());
        return app::run(args);
    }
    testing_support::TempContent content;
    fs::path out;
};

struct Png {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    explicit Png(const fs::path& p) { eng::Device::readPng(p.string(), w, h, rgba); }
    // Four bytes per pixel, rows from the top: at(48, 32) in a 96 wide picture starts at byte (32
    // * 96 + 48) * 4 = 12480. There is no range check, so assert the size first.
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

bool glAvailable() {
    eng::PlatformOptions o;
    o.headless = true;
    o.quiet = true;
    // The temporary platform is destroyed on return, before the test calls app::run.
    return eng::Platform(o).canDraw();
}

TEST_F(RenderApp, HeadlessRunWritesTheScreenshotAndTimedShots) {
    if (!glAvailable()) GTEST_SKIP() << "no OpenGL context on this machine; no pictures to check";
    fs::path shot = out / "last.png";
    int rc = run({"--frames", "12", "--screenshot", shot.string(), "--shots", (out / "shots").string(), "--shot-every", "0.05"});
    ASSERT_EQ(rc, 0);
    Png png(shot);
    ASSERT_EQ(png.w, 96);
    ASSERT_EQ(png.h, 64);
    const unsigned char* centre = png.at(48, 32);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[2], 0);
    const unsigned char* corner = png.at(1, 1);
    EXPECT_EQ(corner[2], 255) << "the camera's background";
    // 12 frames of 1/60 s: pictures at 0.05, 0.10, 0.15 and 0.20 s (frames 3, 6, 9, 12).
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(out / "shots")) names.push_back(e.path().filename().string());
    // Directory iteration has no set order; the zero-padded frame numbers make name order frame
    // order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shot_000003.png", "shot_000006.png", "shot_000009.png", "shot_000012.png"}));
}

// A bad input script or option stops the run before anything is drawn, with status 2.
TEST_F(RenderApp, BadInputScriptOrOptionStopsBeforeTheRun) {
    content.write("bad_input.json", R"([{"t": 0, "key": "no_such_key"}])");
    fs::path shot = out / "never.png";
    EXPECT_EQ(run({"--frames", "2", "--input", (content.root() / "bad_input.json").string(), "--screenshot", shot.string()}), 2);
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_EQ(run({"--shot-every", "1"}), 2) << "--shot-every without --shots";
    EXPECT_EQ(run({"--width", "0"}), 2);
}

}  // namespace
