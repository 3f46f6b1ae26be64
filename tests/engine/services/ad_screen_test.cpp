// The advertisement screen covers the game while an ad shows and closes it with its button.
#include <gtest/gtest.h>

#include "engine/services/AdScreen.h"
#include "engine/services/Ads.h"
#include "engine/ui/CanvasSystem.h"
#include "tests/support/TestWorld.h"

TEST(AdScreen, ShowsWhileAnAdRunsAndItsCloseButtonRewards) {
    testing_support::TestWorld t;
    auto* screen = t.world().createObject("ads")->addComponent<eng::AdScreen>();
    auto& ui = t.world().system<eng::CanvasSystem>();
    ui.setScreenSize({1280, 720});

    eng::RewardedAds ads;
    // Shortened to one second so that the test can play the whole ad in a few dozen frames.
    ads.settings().adLengthSeconds = 1.0f;
    std::vector<std::string> calls;
    ads.onShown = [&] { calls.push_back("shown"); };
    ads.onRewarded = [&](const std::string&, int) { calls.push_back("rewarded"); };
    ads.onClosed = [&] { calls.push_back("closed"); };
    // One 60 Hz frame: the ad state advances first, then the world steps, so the screen can react
    // to the new state within the same frame.
    auto frame = [&] {
        ads.update(1.0f / 60.0f);
        t.step();
    };
    ads.initialize("");
    ads.load("unit");
    frame();
    ASSERT_TRUE(ads.isLoaded());
    EXPECT_FALSE(screen->visible());
    ads.show();
    frame();
    EXPECT_TRUE(screen->visible());
    EXPECT_FALSE(t.find("ads/ad_screen_canvas/ad_panel/ad_close")->activeSelf()) << "no close before the end";
    // 70 frames are about 1.17 seconds, enough to pass the one-second ad with some margin for
    // rounding.
    for (int i = 0; i < 70; ++i) frame();
    ASSERT_TRUE(t.find("ads/ad_screen_canvas/ad_panel/ad_close")->activeSelf());
    // The close button sits in the top-right corner.
    ui.pointerDown(0, {1280 - 40, 720 - 40});
    // The release is at the same point as the press, (1240, 680), so the pair forms a click. Y
    // counts up from the bottom.
    ui.pointerUp(0, {1280 - 40, 720 - 40});
    frame();
    frame();
    EXPECT_FALSE(screen->visible());
    // The order matters too: the reward arrives before the close is reported.
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "rewarded", "closed"}));
}
