// A headless run from the first scene: the shipped input picks English, waits for the consent
// panel, confirms it, and the game scene that the splash loads starts as the player's game does,
// at the motel rather than in a free ride. A run without --scene still starts in the game scene.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "tests/engine/device/TempDir.h"

namespace {

bool logged(const std::string& text, bool whole_line = false) {
    for (const std::string& line : eng::Log::keptLines())
        if (whole_line ? line == text : line.find(text) != std::string::npos) return true;
    return false;
}

int run_keeping_log(const std::vector<std::string>& args) {
    test::TempDir data;
    eng::Device::setDataPathOverride(data.path());
    eng::Log::keepLines(20000);
    eng::Log::clearKept();
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--content", eng::Content::defaultRoot().string()});
    const int status = app::run(all);
    eng::Device::setDataPathOverride("");
    return status;
}

}  // namespace

TEST(AppFirstScreens, TheScriptedFirstLaunchReachesTheMotelThroughLanguageConsentAndSplash) {
    const std::string input = (eng::Content::defaultRoot() / "input" / "first_screen.json").string();
    ASSERT_EQ(run_keeping_log({"--headless", "--scene", "first", "--seconds", "9", "--seed", "1", "--input", input}), 0);
    EXPECT_TRUE(logged("alpha_screen: language 1, loading splash_screen"));
    EXPECT_TRUE(logged("splash_screen: loading game"));
    EXPECT_TRUE(logged("special place: sp_motel")) << "the game scene goes to its place";
    EXPECT_FALSE(logged("skip", true)) << "no tap skips a first launch";
    eng::Log::keepLines(0);
}

TEST(AppFirstScreens, AHeadlessRunWithoutSceneStartsInTheGameScene) {
    ASSERT_EQ(run_keeping_log({"--headless", "--frames", "3", "--seed", "1"}), 0);
    EXPECT_FALSE(logged("alpha_screen"));
    EXPECT_FALSE(logged("splash_screen"));
    eng::Log::keepLines(0);
}

// The developer switches go to the game scene's debug object however the game scene is reached:
// here the splash loads it seconds after the start, and the switches still hold in it (the hot
// keys too, which the debug object clears when it starts).
TEST(AppFirstScreens, DeveloperSwitchesReachAGameSceneLoadedFromTheFirstScreens) {
    test::TempDir out;
    const std::string dump = out.path() + "/dump.json";
    const std::string input = (eng::Content::defaultRoot() / "input" / "first_screen.json").string();
    ASSERT_EQ(run_keeping_log({"--headless", "--scene", "first", "--seconds", "9", "--seed", "1", "--input", input, "--log-combat",
                               "--dev-truck", "--dev-blasts", "--dev-no-traffic", "--dev-hotkeys", "--dump", dump}),
              0);
    const bool loaded_later = logged("splash_screen: loading game");
    eng::Log::keepLines(0);
    ASSERT_TRUE(loaded_later);
    std::ifstream in(dump);
    const nlohmann::json j = nlohmann::json::parse(in);
    const nlohmann::json* dbg = nullptr;
    std::vector<const nlohmann::json*> open{&j["objects"]};
    while (!open.empty() && !dbg) {
        const nlohmann::json* list = open.back();
        open.pop_back();
        for (const auto& o : *list) {
            for (const auto& c : o["components"])
                if (c["type"] == "debug") dbg = &c;
            if (o.contains("children")) open.push_back(&o["children"]);
        }
    }
    ASSERT_NE(dbg, nullptr) << "the game scene runs at the end";
    for (const char* flag : {"log_combat", "truck_each_section", "blast_hotkeys", "disable_traffic", "enable_hotkeys"})
        EXPECT_EQ((*dbg)[flag], true) << flag;
}
