// The way into the game: the first scene (language screen, clear progress, or on to "test1"), the
// splash with its consent panel, fade, loading text and tap to skip, and the save store of each
// scene written at once so that nothing set just before a scene change is lost. The shipped
// scenes are built in a small content folder beside a stand-in game scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/OrvoPrefs.h"
#include "game/screens/alpha_screen.h"
#include "game/screens/nui_tarvik_splash.h"
#include "tests/support/TestWorld.h"

namespace {

std::string shipped(const std::string& relative) {
    std::ifstream in(eng::Content::defaultRoot() / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool save_file_exists() { return std::filesystem::exists(std::filesystem::path(eng::Device::dataPath()) / "save.dat"); }

class FirstScreens : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* scene : {"first", "splash_screen", "test1"})
            dir.write(std::string("scenes/") + scene + ".json", shipped(std::string("scenes/") + scene + ".json"));
        dir.write("scenes/game.json", R"({"objects": [{"name": "game_marker"}]})");
        dir.write("assets/loc/loc_first_screens.json", shipped("assets/loc/loc_first_screens.json"));
        dir.write("assets/loc/locamain.json",
                  R"({"kind": "locamain", "name": "locamain", "LOCAPARTS": ["loc_first_screens"], "Languages": ["English", "Russian"]})");
        ASSERT_TRUE(content.load(diag)) << (diag.errors().empty() ? "" : diag.errors().front());
        world.setContent(&content);
        world.system<eng::InputSystem>();
        eng::Input::reset();
        eng::Time::setTimeScale(1);
        // Every test starts as a first launch: no consent, the game never reached.
        load("first");
        OrvoPrefs::DeleteAll();
    }
    void TearDown() override {
        world.clearScene();
        eng::Input::reset();
    }

    void load(const std::string& scene) { ASSERT_TRUE(world.loadSceneNow(scene)); }
    void step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) world.step(dt);
    }
    // Frames stepped until the scene is no longer `scene` (at most `limit`); -1 when it stays.
    int frames_until_leaving(const std::string& scene, int limit, float dt = 1.0f / 60.0f) {
        for (int i = 1; i <= limit; ++i) {
            world.step(dt);
            if (world.sceneName() != scene) return i;
        }
        return -1;
    }
    void tap() {
        eng::Input::queue(eng::InputEvent::mouseButton(0, true, {640, 600}));
        step();
        eng::Input::queue(eng::InputEvent::mouseButton(0, false, {640, 600}));
    }
    nui_tarvik_splash* splash() const { return world.findComponent<nui_tarvik_splash>(true); }
    alpha_screen* first() const { return world.findComponent<alpha_screen>(true); }
    bool consent_shown() const { return splash()->GDPRgo->activeInHierarchy(); }
    // The keys a past session left, through a scene's store, written at once.
    void given(bool gdpr, bool skip_splash) {
        load("first");
        if (gdpr) OrvoPrefs::SetInt("gdpr", 1);
        if (skip_splash) OrvoPrefs::SetFloat("skip_splash", 0);
    }

    testing_support::TempContent dir;
    eng::Content content{dir.root()};
    eng::Diagnostics diag;
    eng::World world;
};

TEST_F(FirstScreens, FirstLaunchWaitsOnTheConsentPanelAndLoadsTheGameThreeTenthsAfterTheConfirm) {
    load("splash_screen");
    step();
    EXPECT_FALSE(consent_shown());
    EXPECT_NEAR(splash()->fader->color.a, 1, 0.02f) << "the screen starts covered";
    step(60);
    EXPECT_FLOAT_EQ(splash()->fader->color.a, 0) << "the cover is gone after a second";
    EXPECT_FALSE(consent_shown());
    step(200);  // past 4 s
    EXPECT_TRUE(consent_shown());
    EXPECT_FLOAT_EQ(splash()->TIMER, 4);
    step(1200);
    EXPECT_EQ(world.sceneName(), "splash_screen") << "twenty more seconds without consent load nothing";
    EXPECT_FLOAT_EQ(splash()->TIMER, 4);
    EXPECT_FLOAT_EQ(splash()->TXT->color.a, 0);

    splash()->press_confirm_gdpr();
    EXPECT_FALSE(consent_shown());
    EXPECT_TRUE(OrvoPrefs::HasKey("gdpr"));
    // 0.3 s of splash time at 1/60 s a frame: the text is up on the 18th frame, the next loads.
    const int frames = frames_until_leaving("splash_screen", 60);
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 20);
    EXPECT_EQ(world.sceneName(), "game");

    // The store of the scene that went wrote both keys: the next splash knows them.
    load("splash_screen");
    EXPECT_TRUE(OrvoPrefs::HasKey("gdpr"));
    EXPECT_TRUE(OrvoPrefs::HasKey("skip_splash"));
    step(300);
    EXPECT_FALSE(consent_shown()) << "consent is asked once";
}

TEST_F(FirstScreens, ATapSkipsOnlyAfterOneAndAHalfSecondsWithConsentOnceTheGameWasReached) {
    struct Case {
        bool gdpr, skip_splash;
        float tap_at;
        bool skips;
    } cases[] = {
        {true, true, 2.0f, true},
        {true, true, 1.0f, false},   // too early
        {true, false, 2.0f, false},  // consent, but the game was never loaded
        {false, true, 2.0f, false},  // the game was reached, consent never given (a cleared store is both)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gdpr " << c.gdpr << ", skip_splash " << c.skip_splash << ", tap at " << c.tap_at);
        given(c.gdpr, c.skip_splash);
        load("splash_screen");
        step(static_cast<int>(c.tap_at * 60));
        tap();
        step();
        EXPECT_EQ(world.sceneName() == "game", c.skips);
        if (!c.skips) {
            EXPECT_EQ(world.sceneName(), "splash_screen");
            EXPECT_LT(splash()->TXT->color.a, 0.3f);
        }
        load("first");
        OrvoPrefs::DeleteAll();
    }
}

TEST_F(FirstScreens, SlowFramesStretchTheSplashSinceItsTimeAdvancesAtMostTwoHundredthsAFrame) {
    given(true, false);
    load("splash_screen");
    const int frames = frames_until_leaving("splash_screen", 1000, 0.1f);
    EXPECT_GE(frames, 265) << "5.3 s of splash time at 0.02 s a frame";
    EXPECT_LE(frames, 267);
    EXPECT_EQ(world.sceneName(), "game");
}

TEST_F(FirstScreens, ClearingProgressHidesItsButtonAndTheNextSplashAsksForConsentAgain) {
    load("first");
    step();
    EXPECT_FALSE(first()->CLEAR_PROGRESS_GO->activeSelf()) << "nothing to clear before the game was reached";
    given(true, true);
    load("first");
    step();
    ASSERT_TRUE(first()->CLEAR_PROGRESS_GO->activeSelf());

    first()->clear_pp();
    EXPECT_FALSE(first()->CLEAR_PROGRESS_GO->activeSelf());
    EXPECT_FALSE(OrvoPrefs::HasKey("gdpr"));
    EXPECT_FALSE(OrvoPrefs::HasKey("skip_splash"));
    EXPECT_FALSE(save_file_exists());

    first()->btn_lang(1);
    step();
    ASSERT_EQ(world.sceneName(), "splash_screen");
    step(120);
    tap();
    step(200);
    EXPECT_EQ(world.sceneName(), "splash_screen") << "no skip after clearing";
    EXPECT_TRUE(consent_shown());
}

TEST_F(FirstScreens, TheLanguageButtonStoresItsNumberSelectsItForTheTextsAndLoadsTheSplashInIt) {
    load("first");
    step();
    first()->btn_lang(2);
    EXPECT_TRUE(save_file_exists()) << "written before the scene goes";
    step();
    ASSERT_EQ(world.sceneName(), "splash_screen");
    EXPECT_EQ(OrvoPrefs::GetInt("fairvox_lang"), 2);
    EXPECT_EQ(OrvoPrefs::GetInt("selected_lang"), 2);
    step();
    EXPECT_EQ(world.find("ui/consent/panel/confirm/label")->getComponent<eng::Text>()->text, "Согласен");

    // A number the texts have no column for is stored as chosen, but selects nothing.
    load("first");
    step();
    first()->btn_lang(7);
    step();
    EXPECT_EQ(OrvoPrefs::GetInt("fairvox_lang"), 7);
    EXPECT_EQ(OrvoPrefs::GetInt("selected_lang"), 2);
}

TEST_F(FirstScreens, AFirstSceneThatIsNoLanguageScreenGoesOnThroughTest1ToTheSplash) {
    load("first");
    first()->lang_screen = false;
    const int frames = frames_until_leaving("first", 60);
    EXPECT_GE(frames, 6) << "after a little over 0.1 s at 1/60 s a frame";
    EXPECT_LE(frames, 7);
    EXPECT_EQ(world.sceneName(), "test1");
    step();
    EXPECT_EQ(world.sceneName(), "splash_screen");

    // Game time: at a time scale of a half it takes twice as many frames.
    load("first");
    first()->lang_screen = false;
    eng::Time::setTimeScale(0.5f);
    const int slow = frames_until_leaving("first", 60);
    EXPECT_GE(slow, 12);
    EXPECT_LE(slow, 13);
    eng::Time::setTimeScale(1);
}

}  // namespace
