/*
 * Drives a simulated rewarded ad through load, show and close and checks which callbacks arrive,
 * in which order and with which reason. The calls change state and queue their callbacks; update()
 * moves the ad's time on and delivers what is queued, so the tests call it before they look for an
 * event. Comparing a Recorder's whole list catches extra and missing events as well as a wrong
 * order. RewardedAds::current() is shared by all instances.
 */
#include "engine/services/Ads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"

using eng::RewardedAds;

namespace {

// Records every callback as one text, in order.
struct Recorder {
    std::vector<std::string> events;
    // The handlers hold a pointer to this recorder, so it must not move or go away while the ads
    // can still deliver. A handler assigned after attach() replaces the recorder's one and has to
    // push its own text, as the onClosed handler further down does.
    void attach(RewardedAds& ads) {
        ads.onLoaded = [this] { events.push_back("loaded"); };
        ads.onFailedToLoad = [this](const std::string& r) { events.push_back("failedToLoad:" + r); };
        ads.onShown = [this] { events.push_back("shown"); };
        ads.onRewarded = [this](const std::string& t, int n) { events.push_back("rewarded:" + t + ":" + std::to_string(n)); };
        ads.onFailedToShow = [this](const std::string& r) { events.push_back("failedToShow:" + r); };
        ads.onClosed = [this] { events.push_back("closed"); };
    }
};

using Events = std::vector<std::string>;

}  // namespace

TEST(AdsTest, SuccessOrderIsLoadedShownRewardedClosed) {
    RewardedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.initialize("");
    ads.load("");
    EXPECT_TRUE(rec.events.empty());  // never from inside load()
    EXPECT_FALSE(ads.isLoaded());
    ads.update(1.0f / 60);
    EXPECT_EQ(rec.events, Events{"loaded"});
    EXPECT_TRUE(ads.isLoaded());

    ads.show();
    EXPECT_EQ(rec.events, Events{"loaded"});  // never from inside show()
    EXPECT_TRUE(ads.showing());
    EXPECT_EQ(RewardedAds::current(), &ads);
    EXPECT_FLOAT_EQ(ads.secondsLeft(), 3.0f);
    EXPECT_FALSE(ads.canClose());
    ads.update(0.0f);
    EXPECT_EQ(rec.events, (Events{"loaded", "shown"}));

    // The countdown goes 3.0 - 1.0 - 1.5 = 0.5, then 0.5 - 0.5 = 0; these values are exact in
    // binary, so the plain comparison with 0.0f further down holds.
    ads.update(1.0f);
    ads.update(1.5f);
    EXPECT_FLOAT_EQ(ads.secondsLeft(), 0.5f);
    EXPECT_FALSE(ads.canClose());
    ads.update(0.5f);
    EXPECT_TRUE(ads.canClose());
    EXPECT_EQ(ads.secondsLeft(), 0.0f);
    EXPECT_TRUE(ads.showing());  // stays up until the close button
    ads.update(10.0f);
    EXPECT_EQ(rec.events, (Events{"loaded", "shown"}));

    ads.close();
    EXPECT_EQ(rec.events, (Events{"loaded", "shown"}));  // never from inside close()
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(ads.isLoaded());  // used up
    EXPECT_EQ(RewardedAds::current(), nullptr);
    // The reward waits for the close: although the countdown ended earlier, "rewarded" arrives
    // only now, in the same update as "closed" and before it.
    ads.update(1.0f / 60);
    EXPECT_EQ(rec.events, (Events{"loaded", "shown", "rewarded:reward:1", "closed"}));
}

TEST(AdsTest, AutoCloseInHeadlessRuns) {
    RewardedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.settings().autoClose = true;
    ads.settings().adLengthSeconds = 2.0f;
    ads.settings().rewardType = "coins";
    ads.settings().rewardAmount = 50;
    ads.initialize("app");
    ads.load("unit");
    ads.update(0.1f);
    ads.show();
    ads.update(1.0f);
    EXPECT_EQ(rec.events, (Events{"loaded", "shown"}));
    // 1.0 + 1.0 reaches the 2 second length, so this one update closes the ad and delivers both
    // remaining events. The 0.1 above came before show() and does not count.
    ads.update(1.0f);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(rec.events, (Events{"loaded", "shown", "rewarded:coins:50", "closed"}));
}

TEST(AdsTest, AutoCloseWithFixedFrameSteps) {
    RewardedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.settings().autoClose = true;
    ads.initialize("");
    ads.load("");
    int frames = 0;
    for (; frames < 1000 && (rec.events.empty() || rec.events.back() != "closed"); ++frames) {
        // isLoaded() has to turn false once the ad shows, or the next frame would call show()
        // again and add a failedToShow event to the list.
        if (ads.isLoaded()) ads.show();
        ads.update(1.0f / 60);
    }
    EXPECT_EQ(rec.events, (Events{"loaded", "shown", "rewarded:reward:1", "closed"}));
    // One frame delivers "loaded", then 3 s * 60 = 180 frames run the ad, so about 181; the range
    // leaves room for rounding in the summed 1/60 steps.
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 184);
}

TEST(AdsTest, ClosedEarlyGivesNoReward) {
    RewardedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.initialize("");
    ads.load("");
    ads.update(0.0f);
    ads.show();
    // 2.9 of 3.0 seconds leaves the reward out of reach, yet close() still works: canClose()
    // reports the state and does not block the call.
    ads.update(2.9f);
    EXPECT_FALSE(ads.canClose());
    ads.close();
    ads.update(0.0f);
    EXPECT_EQ(rec.events, (Events{"loaded", "shown", "closed"}));
    ads.close();  // not showing: nothing
    ads.update(0.0f);
    EXPECT_EQ(rec.events.size(), 3u);
}

TEST(AdsTest, FailureOnShow) {
    RewardedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.settings().simulateShowFailure = true;
    ads.initialize("");
    ads.load("");
    ads.update(0.0f);
    ASSERT_TRUE(ads.isLoaded());
    ads.show();
    EXPECT_EQ(rec.events, Events{"loaded"});
    EXPECT_FALSE(ads.showing());
    ads.update(0.0f);
    EXPECT_EQ(rec.events, (Events{"loaded", "failedToShow:simulated failure to show"}));
    EXPECT_FALSE(ads.isLoaded());  // used up: the next show needs a new load
    ads.show();
    ads.update(0.0f);
    EXPECT_EQ(rec.events.back(), "failedToShow:not loaded");
}

TEST(AdsTest, NoFill) {
    RewardedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.settings().simulateNoFill = true;
    ads.initialize("");
    ads.load("");
    EXPECT_TRUE(ads.isLoading());
    EXPECT_TRUE(rec.events.empty());
    ads.update(0.0f);
    EXPECT_EQ(rec.events, Events{"failedToLoad:no fill"});
    EXPECT_FALSE(ads.isLoaded());
    ads.show();
    EXPECT_EQ(rec.events.size(), 1u);
    ads.update(0.0f);
    EXPECT_EQ(rec.events, (Events{"failedToLoad:no fill", "failedToShow:not loaded"}));
    // Fill comes back: the next load succeeds.
    ads.settings().simulateNoFill = false;
    ads.load("");
    ads.update(0.0f);
    EXPECT_EQ(rec.events.back(), "loaded");
}

TEST(AdsTest, LoadBeforeInitializeFails) {
    RewardedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.load("");
    EXPECT_TRUE(rec.events.empty());
    ads.update(0.0f);
    EXPECT_EQ(rec.events, Events{"failedToLoad:not initialised"});
}

TEST(AdsTest, SimulatedLoadTime) {
    RewardedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.settings().loadSeconds = 1.0f;
    ads.initialize("");
    ads.load("");
    ads.update(0.5f);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(ads.isLoading());
    ads.update(0.5f);
    EXPECT_EQ(rec.events, Events{"loaded"});
}

TEST(AdsTest, CallbacksQueuedByCallbacksWaitForTheNextUpdate) {
    RewardedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.settings().autoClose = true;
    ads.settings().adLengthSeconds = 0.0f;
    // As the game's slot does: load the next ad from the closed handler.
    ads.onClosed = [&] {
        rec.events.push_back("closed");
        ads.load("");
    };
    ads.initialize("");
    ads.load("");
    ads.update(0.0f);
    ads.show();
    ads.update(0.0f);  // length 0: shown, rewarded and closed in one frame
    EXPECT_EQ(rec.events, (Events{"loaded", "shown", "rewarded:reward:1", "closed"}));
    // load() ran inside the delivery of "closed"; its "loaded" stays queued, so the running update
    // does not deliver it.
    EXPECT_TRUE(ads.isLoading());
    ads.update(0.0f);
    EXPECT_EQ(rec.events.back(), "loaded");
}

TEST(AdsTest, OneAdShowsAtATime) {
    RewardedAds a, b;
    Recorder ra, rb;
    ra.attach(a);
    rb.attach(b);
    for (RewardedAds* ads : {&a, &b}) {
        ads->initialize("");
        ads->load("");
        ads->update(0.0f);
    }
    // a takes the screen, b is refused because another ad holds it, and the second a.show() is
    // refused because a itself is up. The two reasons differ, and neither refusal disturbs the ad
    // that is showing.
    a.show();
    b.show();
    a.show();
    a.update(0.0f);
    b.update(0.0f);
    EXPECT_EQ(ra.events, (Events{"loaded", "shown", "failedToShow:an ad is showing"}));
    EXPECT_EQ(rb.events, (Events{"loaded", "failedToShow:another ad is showing"}));
    EXPECT_TRUE(b.isLoaded());  // refused, not used up
    EXPECT_EQ(RewardedAds::current(), &a);
    a.load("");  // refused while showing
    a.update(0.0f);
    EXPECT_EQ(ra.events.back(), "failedToLoad:an ad is showing");
    a.close();
    EXPECT_EQ(RewardedAds::current(), nullptr);
}

TEST(AdsTest, DestroyedFromItsOwnCallback) {
    auto ads = std::make_unique<RewardedAds>();
    int after = 0;
    ads->settings().autoClose = true;
    ads->settings().adLengthSeconds = 0.0f;
    // Resetting the pointer here destroys the ads while its own update() is on the stack, so
    // update() must not touch a member after a callback that did this. The two later handlers
    // count deliveries that would still reach them.
    ads->onShown = [&] { ads.reset(); };
    ads->onRewarded = [&](const std::string&, int) { ++after; };
    ads->onClosed = [&] { ++after; };
    ads->initialize("");
    ads->load("");
    ads->update(0.0f);
    ads->show();
    RewardedAds* raw = ads.get();
    raw->update(0.0f);  // shown, rewarded, closed queued; "shown" destroys it, the rest is dropped
    EXPECT_EQ(ads, nullptr);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(RewardedAds::current(), nullptr);
}

TEST(AdsTest, BadFrameTimesAreIgnored) {
    RewardedAds ads;
    ads.initialize("");
    ads.load("");
    ads.update(0.0f);
    ads.show();
    // A negative step would lengthen the countdown, NaN would spoil it and infinity would end it;
    // all three must leave the full 3 seconds.
    ads.update(-5.0f);
    ads.update(std::nanf(""));
    ads.update(INFINITY);
    EXPECT_FLOAT_EQ(ads.secondsLeft(), 3.0f);
}

TEST(AdsTest, IdsAreNeverLogged) {
    eng::Log::keepLines(100);
    eng::Log::clearKept();
    {
        // The block destroys the ads before the log is read, so lines written on destruction are
        // searched too.
        RewardedAds ads;
        ads.initialize("ca-app-pub-SECRETAPPID");
        ads.load("ca-app-pub-SECRETUNIT");
        ads.update(0.0f);
        ads.show();
        ads.update(5.0f);
        ads.close();
        ads.update(0.0f);
    }
    for (const std::string& line : eng::Log::keptLines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    eng::Log::keepLines(0);
}
