// The advertisement controller and its rewarded slots over the local stand-in: the slots in turn
// from index 1, no slots at all, the load retries on real time, and what each way a showing ends
// does to the holder and to the slot's next load.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Ads.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/services/ADmob_controller.h"
#include "game/services/ad_pur_holder.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr float frame = 1.0f / 60.0f;

class AdsController : public ::testing::Test {
protected:
    void SetUp() override {
        saved_defaults = eng::RewardedAds::defaults();
        eng::RewardedAds::defaults() = {};
        eng::RewardedAds::defaults().adLengthSeconds = 1.0f;
    }
    void TearDown() override {
        eng::Time::setTimeScale(1);
        G::AME = nullptr;
        eng::RewardedAds::defaults() = saved_defaults;
    }

    // A fresh world: the holder (no overlay) and the controller with `slots` slots.
    void build(int slots) {
        G::AME = nullptr;
        t = std::make_unique<testing_support::TestWorld>();
        hub = std::make_unique<G>();
        std::string refs, children;
        for (int i = 0; i < slots; ++i) {
            const std::string name = "slot_" + std::to_string(i);
            refs += std::string(i ? ", " : "") + R"({"ref": "ads/)" + name + R"(", "type": "ADmob_rewarded"})";
            children += std::string(i ? ", " : "") + R"({"name": ")" + name + R"(", "components": [{"type": "ADmob_rewarded"}]})";
        }
        ASSERT_TRUE(t->build(R"([{"name": "holder", "components": [{"type": "ad_pur_holder"}]},
          {"name": "ads", "components": [{"type": "ADmob_controller", "Rewardeds": [)" + refs + R"(]}], "children": [)" +
                             children + "]}]"))
            << t->diagnostics().errors().front();
        holder = t->find("holder")->getComponent<ad_pur_holder>();
        ads = t->find("ads")->getComponent<ADmob_controller>();
        hub->ADPUR = holder;
        hub->ADMOB = ads;
        G::AME = hub.get();
        t->step(2, frame);
    }
    ADmob_rewarded* slot(int i) const { return ads->Rewardeds[static_cast<size_t>(i)].get(); }
    // The slot whose advertisement shows now, or -1.
    int showing_slot() const {
        for (size_t i = 0; i < ads->Rewardeds.size(); ++i)
            if (ads->Rewardeds[i]->rewardedAd && ads->Rewardeds[i]->rewardedAd->showing()) return static_cast<int>(i);
        return -1;
    }
    // Closes the showing advertisement after its length and lets the slot load its next one.
    void watch_to_the_end() {
        t->step(61, frame);
        if (eng::RewardedAds* ad = eng::RewardedAds::current()) ad->close();
        t->step(2, frame);
    }

    eng::RewardedAds::Settings saved_defaults;
    std::unique_ptr<testing_support::TestWorld> t;
    std::unique_ptr<G> hub;
    ad_pur_holder* holder = nullptr;
    ADmob_controller* ads = nullptr;
};

TEST_F(AdsController, HandsOutTheSlotsInTurnFromIndexOne) {
    struct Case {
        int slots;
        std::vector<int> used;
    };
    for (const Case& c : {Case{3, {1, 2, 0, 1}}, Case{2, {1, 0, 1}}, Case{1, {0, 0}}}) {
        SCOPED_TRACE(c.slots);
        build(c.slots);
        for (int i = 0; i < c.slots; ++i) ASSERT_TRUE(slot(i)->rewardedAd->isLoaded()) << "every slot loads when the scene starts";
        std::vector<int> used;
        for (size_t n = 0; n < c.used.size(); ++n) {
            ads->ShowRewarded();
            used.push_back(showing_slot());
            watch_to_the_end();
        }
        EXPECT_EQ(used, c.used);
    }
}

// Without slots the request fails at once, inside the call.
TEST_F(AdsController, WithNoSlotsTheHolderFailsAtOnce) {
    build(0);
    holder->hide_timer = 30;
    ads->ShowRewarded();
    EXPECT_LT(holder->hide_timer, 0);
    EXPECT_EQ(std::string(holder->glyph()), ad_pur_holder::glyph_failure);
}

// A slot that never loads tries at once, then 5 s after each of three failures, then after 30 s,
// when the count is 0 again; a success resets the count.
TEST_F(AdsController, RetriesFailedLoadsAfter5SecondsThreeTimesThen30) {
    build(1);
    ADmob_rewarded* s = slot(0);
    ASSERT_TRUE(s->rewardedAd->isLoaded());
    eng::RewardedAds::defaults().simulateNoFill = true;
    eng::Time::setTimeScale(0);  // the retries count real time
    s->RequestRewarded();
    std::vector<double> loads = {t->world().clock().unscaledTime};
    std::vector<int> counts = {s->RewardedAdFailedToLoad_try};
    for (int i = 0; i < 600; ++i) {  // 60 s; each load is under way for one frame
        t->step(1, 0.1f);
        if (s->rewardedAd->isLoading()) {
            loads.push_back(t->world().clock().unscaledTime);
            counts.push_back(s->RewardedAdFailedToLoad_try);
        }
    }
    ASSERT_GE(loads.size(), 6u);
    std::vector<long> gaps;
    for (size_t i = 1; i < 6; ++i) gaps.push_back(std::lround(loads[i] - loads[i - 1]));
    EXPECT_EQ(gaps, (std::vector<long>{5, 5, 5, 30, 5}));
    EXPECT_EQ(counts[3], 3);
    EXPECT_EQ(counts[4], 0) << "the pause resets the count before its load";

    eng::RewardedAds::defaults().simulateNoFill = false;
    t->step(60, 0.1f);
    EXPECT_TRUE(s->rewardedAd->isLoaded());
    EXPECT_EQ(s->RewardedAdFailedToLoad_try, 0) << "a success resets the count";
}

// How a showing ends: the earned reward then the close is a success; a close without it, or a
// failure to show, is a failure; after each the slot loads a new advertisement at once.
TEST_F(AdsController, EachEndOfAShowingReportsToTheHolderAndLoadsAnew) {
    struct Case {
        const char* name;
        bool show_failure;
        bool watch;
        const char* glyph;
    };
    for (const Case& c : {Case{"watched", false, true, ad_pur_holder::glyph_success},
                          Case{"closed early", false, false, ad_pur_holder::glyph_failure},
                          Case{"failure to show", true, false, ad_pur_holder::glyph_failure}}) {
        SCOPED_TRACE(c.name);
        eng::RewardedAds::defaults().simulateShowFailure = c.show_failure;
        build(1);
        ADmob_rewarded* s = slot(0);
        holder->hide_timer = 30;
        ads->ShowRewarded();
        EXPECT_FALSE(s->RewardedSuccess) << "cleared at each showing";
        if (c.watch) t->step(61, frame);
        if (eng::RewardedAds* ad = eng::RewardedAds::current()) ad->close();
        const eng::RewardedAds* used = s->rewardedAd.get();
        t->step(1, frame);
        EXPECT_EQ(std::string(holder->glyph()), c.glyph);
        EXPECT_LT(holder->hide_timer, 0);
        EXPECT_NE(s->rewardedAd.get(), used) << "a new advertisement for the slot";
        EXPECT_TRUE(s->rewardedAd->isLoading()) << "its load starts at once";
        t->step(1, frame);
        EXPECT_TRUE(s->rewardedAd->isLoaded());
        if (c.watch) {
            EXPECT_TRUE(s->RewardedSuccess);
            ads->ShowRewarded();
            EXPECT_FALSE(s->RewardedSuccess) << "cleared again at the next showing";
        }
    }
}

}  // namespace
