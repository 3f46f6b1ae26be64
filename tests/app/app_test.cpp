// The executable's command line: bad options and bad content exit with status 2.
#include <gtest/gtest.h>

#include <fstream>

#include "app/App.h"
#include "app/Options.h"
#include "engine/content/Registration.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

// Counts, each frame, whether a GL context exists and whether the previous frame was drawn.
class DrawProbe : public eng::Behaviour {
public:
    static inline int framesWithContext = 0, framesDrawn = 0;
    template <class V> void fields(V&) {}
    void update() override {
        if (eng::GraphicsContext::available()) ++framesWithContext;
        if (auto* r = world()->findSystem<eng::Renderer>(); r && r->stats().cameras > 0) ++framesDrawn;
    }
};
ENG_KIND(DrawProbe)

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
    EXPECT_EQ(app::run({"--headless", "--frames", "130", "--width", "64", "--height", "36", "--content", content, "--shots", shots.string()}), 0);
    if (DrawProbe::framesWithContext == 0) GTEST_SKIP() << "no offscreen GL on this machine";
    EXPECT_EQ(DrawProbe::framesDrawn, 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shots), std::filesystem::directory_iterator()), 2);

    // One screenshot: only the last frame is drawn, and its picture is written.
    const std::string png = (dir.root().parent_path() / "last.png").string();
    DrawProbe::framesDrawn = 0;
    EXPECT_EQ(app::run({"--headless", "--frames", "20", "--width", "64", "--height", "36", "--content", content, "--screenshot", png}), 0);
    EXPECT_EQ(DrawProbe::framesDrawn, 0);  // the drawn frame is the last: no frame after it sees it
    EXPECT_TRUE(std::filesystem::exists(png));
}
