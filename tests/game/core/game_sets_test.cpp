// The settings: the resolution for high detail, the frame-rate meter and its text, the shadow
// switch on the road's light, and one store write for a quick double switch.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/_game_sets.h"
#include "game/player/cam.h"
#include "game/world/road_builder.h"
#include "tests/support/TestWorld.h"

namespace {

class GameSets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.build(R"([
          {"name": "m", "components": [{"type": "_game_sets"}, {"type": "road_builder"}, {"type": "cam"}]},
          {"name": "light", "components": [{"type": "Light", "shadows": 1}]}])"));
        eng::GameObject* m = t.find("m");
        hub = std::make_unique<G>();
        hub->SETS = sets = m->getComponent<_game_sets>();
        hub->BLD = m->getComponent<road_builder>();
        hub->BLD->LIGHT = t.find("light")->getComponent<eng::Light>();
        hub->camS = camera = m->getComponent<cam>();
        G::AME = hub.get();
    }
    void TearDown() override {
        G::AME = nullptr;
        eng::Screen::reset();
    }
    testing_support::TestWorld t;
    std::unique_ptr<G> hub;
    _game_sets* sets = nullptr;
    cam* camera = nullptr;
};

TEST_F(GameSets, WideScreensRunAtHalfSizeWithoutHighDetail) {
    struct Case {
        int w, h;
        bool hd;
        eng::Vec2 expected;
    };
    for (const Case c : {Case{1920, 1080, false, {960, 540}}, Case{1920, 1080, true, {1920, 1080}},
                         Case{1280, 720, false, {1280, 720}}, Case{1281, 721, false, {640.5f, 360.5f}}}) {
        eng::Screen::setDisplayResolution(c.w, c.h);
        camera->ManualStart();
        sets->update_enable_HD(c.hd);
        EXPECT_EQ(camera->resolution, c.expected) << c.w << (c.hd ? " with" : " without") << " high detail";
    }
    eng::Screen::setDisplayResolution(1920, 1080);
    camera->ManualStart();
    sets->update_enable_HD(false);
    EXPECT_FLOAT_EQ(eng::Screen::renderScale(), 0.5f) << "drawn at half size, not a new desktop mode";
}

// Without high detail every screen is drawn smaller (wide ones at half size as before, others at
// three quarters) and the detail level drops to 2 (a smaller shadow map); with it, full size and
// level 5. The camera's resolution, on which the touch halves are split, does not change for it.
TEST_F(GameSets, WithoutHighDetailTheFrameAndTheShadowMapAreSmaller) {
    const eng::DisplaySettings saved = eng::Device::displaySettings();
    struct Case {
        int w, h;
        bool hd;
        float scale;
        int quality;
    };
    for (const Case c : {Case{1280, 720, false, 0.75f, 2}, Case{1280, 720, true, 1.0f, 5}, Case{1920, 1080, false, 0.5f, 2},
                         Case{1920, 1080, true, 1.0f, 5}, Case{800, 480, false, 0.75f, 2}}) {
        eng::Screen::setDisplayResolution(c.w, c.h);
        camera->ManualStart();
        sets->update_enable_HD(c.hd);
        const std::string what = std::to_string(c.w) + (c.hd ? " with" : " without") + " high detail";
        EXPECT_FLOAT_EQ(eng::Screen::renderScale(), c.scale) << what;
        EXPECT_EQ(eng::Device::displaySettings().qualityLevel, c.quality) << what;
    }
    sets->update_enable_HD(false);
    EXPECT_EQ(camera->resolution, (eng::Vec2{800, 480})) << "the resolution of a small screen stays whole";
    eng::Device::setDisplaySettings(saved);
}

TEST_F(GameSets, TheFrameRateMeterCountsQuarterSecondsAndCapsAtSixty) {
    t.step(1, 0.5f);  // unscaled time 0.5, far past nextUpdate 0
    EXPECT_EQ(sets->FPS(), 4) << "one frame counted: 4";
    EXPECT_EQ(sets->FPSstr(), "$fps_wait...") << "no localisation here: the identifier";
    EXPECT_EQ(sets->FPS(), 4) << "the next reading comes a quarter second later";
    for (int i = 0; i < 4; ++i) sets->FPS();
    ASSERT_GE(sets->nextUpdate, eng::Time::unscaledTime());
    for (int i = 0; i < 20; ++i) {
        t.step(1, 0.25f / 20);
        sets->FPS();
    }
    t.step(1, 0.01f);
    EXPECT_EQ(sets->FPS(), 60) << "21 frames in a quarter second would be 84";
    EXPECT_EQ(sets->FPSstr(), "60<size=20>fps</size>");
}

TEST_F(GameSets, AfterAPauseTheMeterReadsTheFrameRateAgainWithinAQuarterSecond) {
    auto sixty_frames_a_second = [&](int frames) {
        int last = 0;
        for (int i = 0; i < frames; ++i) {
            t.step(1, 1.0f / 60);
            last = sets->FPS();
        }
        return last;
    };
    // 14 to 16 frames fall into a quarter second of 60 fps steps: 56, or 60 at most.
    EXPECT_GE(sixty_frames_a_second(60), 56);
    t.step(100, 0.1f);  // ten seconds without a call (a pause, the app in the background)
    sets->FPS();
    // Before, nextUpdate crept up by a quarter second per call: every call "measured" one frame
    // and the text said "Measuring..." for 40 calls.
    EXPECT_GE(sixty_frames_a_second(17), 56) << "a quarter second of frames is a full reading";
}

TEST_F(GameSets, TheShadowSwitchActsOnTheRoadsLight) {
    sets->pressBTN_switch_shadows();
    EXPECT_EQ(hub->BLD->LIGHT->shadows, eng::LightShadows::None);
    sets->pressBTN_switch_shadows();
    EXPECT_EQ(hub->BLD->LIGHT->shadows, eng::LightShadows::Hard);
}

}  // namespace
