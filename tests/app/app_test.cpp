// The executable's command line: bad options and bad content exit with status 2.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/App.h"
#include "app/Options.h"
#include "engine/core/Kind.h"
#include "tests/support/TestWorld.h"

TEST(AppOptions, ParsesAndRejects) {
    app::Options o;
    std::string err;
    ASSERT_TRUE(app::parseOptions({"--headless", "--frames", "10", "--seed", "7", "--dt", "0.02", "--scene", "demo"}, o, err));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 10);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    app::Options f;
    ASSERT_TRUE(app::parseOptions({"--fly", "30"}, f, err));
    EXPECT_FLOAT_EQ(*f.fly, 30.0f);
    for (auto bad : std::vector<std::vector<std::string>>{{"--nope"}, {"--frames"}, {"--frames", "ten"}, {"--dt", "0"}, {"--seconds", "-1"}, {"--fly", "0"}}) {
        app::Options x;
        EXPECT_FALSE(app::parseOptions(bad, x, err)) << bad[0];
        EXPECT_FALSE(err.empty());
    }
    EXPECT_EQ(app::run({"--definitely-not-an-option"}), 2);
}

TEST(AppRun, BrokenContentExitsWithStatusTwoAndGoodContentRunsAndDumps) {
    testing_support::TempContent bad;
    bad.write("scenes/game.json", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})");
    EXPECT_EQ(app::run({"--headless", "--frames", "1", "--content", bad.root().string()}), 2);
    EXPECT_EQ(app::run({"--check-content", "--content", bad.root().string()}), 2);

    testing_support::TempContent good;
    good.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    std::string dump = (good.root().parent_path() / "dump.json").string();
    EXPECT_EQ(app::run({"--headless", "--frames", "3", "--content", good.root().string(), "--dump", dump}), 0);
    std::ifstream in(dump);
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frame"], 3);
    EXPECT_EQ(j["objects"][0]["name"], "hello");
}

TEST(AppRun, AHubWithMissingReferencesStopsTheStartWithStatusTwo) {
    testing_support::TempContent dir;
    dir.write("scenes/game.json", R"({"objects": [{"name": "hub", "components": [{"type": "G"}]}]})");
    EXPECT_EQ(app::run({"--headless", "--frames", "1", "--content", dir.root().string()}), 2);
}

TEST(AppRun, ListKindsPrintsEveryKindWithItsFieldsAndMethods) {
    app::Options o;
    std::string err;
    ASSERT_TRUE(app::parseOptions({"--list-kinds"}, o, err));
    EXPECT_TRUE(o.listKinds);
    testing::internal::CaptureStdout();
    EXPECT_EQ(app::run({"--list-kinds"}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    std::set<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    for (const auto& [name, info] : eng::Kinds::all())
        EXPECT_TRUE(lines.count(name) || lines.count(name + " (abstract)")) << name << " is listed";
    // A component with its defaults and data-callable methods, an asset, a record-like struct.
    for (const char* expected : {"road_builder", "  on_road = 20", "  spline_points = []", "nui", "  show_group(text)  [method]",
                                 "mid_decor", "Material", "== components", "== assets"})
        EXPECT_TRUE(lines.count(expected)) << expected;
    EXPECT_NE(std::string(app::usageText()).find("--list-kinds"), std::string::npos);
}
