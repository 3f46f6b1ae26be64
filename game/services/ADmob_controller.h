#pragma once
// The link to the advertising platform: the controller hands out its rewarded slots in turn, so
// that while one slot's advertisement shows or reloads the next one is ready; each slot owns one
// rewarded advertisement, loads a new one after every use, retries failed loads on a fixed
// schedule (three times after 5 s, then a pause of 30 s, and again) and tells the ad holder how a
// showing ended. The platform's outcomes arrive on the main loop, from the slot's own frame.
//
// Every slot loads the one rewarded unit id of the build (empty by default, the local stand-in
// needs none); the id is never written to the log or the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class RewardedAds;
}

class ADmob_rewarded;

class ADmob_controller : public eng::Behaviour {
public:
    int rewarded_cur = 0;                         // the slot used last
    std::vector<eng::Ref<ADmob_rewarded>> Rewardeds;
    float reset_AdFailedToLoad_try_wait = 30;     // real seconds before a slot starts over after its retries
    float delay_request_Ad_wait = 5;              // real seconds before each retry of a failed load

    template <class V> void fields(V& v) {
        v("rewarded_cur", rewarded_cur)("Rewardeds", Rewardeds)("reset_AdFailedToLoad_try_wait", reset_AdFailedToLoad_try_wait)
         ("delay_request_Ad_wait", delay_request_Ad_wait);
    }
    template <class M> static void methods(M& m) { m("ShowRewarded", &ADmob_controller::ShowRewarded); }

    // Every slot loads its first advertisement, in list order.
    void start() override;
    // Shows the next slot's advertisement; the outcome reaches the ad holder later (or at once when
    // there is nothing to show).
    void ShowRewarded();

    // The build's rewarded unit id.
    static const std::string& rewarded_unit_id();
};

class ADmob_rewarded : public eng::Behaviour {
public:
    std::string ID;                              // scene data only: every slot loads the build's unit id
    std::unique_ptr<eng::RewardedAds> rewardedAd;  // run time: replaced by each request
    int RewardedAdFailedToLoad_try = 0;          // failed loads since the last success or reset
    bool RewardedSuccess = false;                // the reward was earned during the current showing

    ADmob_rewarded();
    ~ADmob_rewarded() override;

    template <class V> void fields(V& v) {
        v("ID", ID)("RewardedAdFailedToLoad_try", RewardedAdFailedToLoad_try)("RewardedSuccess", RewardedSuccess);
    }
    template <class M> static void methods(M& m) {
        m("RequestRewarded", &ADmob_rewarded::RequestRewarded)("ShowRewarded", &ADmob_rewarded::ShowRewarded);
    }

    // Makes and loads a new advertisement for the slot; the previous one is dropped.
    void RequestRewarded();
    // Shows the loaded advertisement, or reports a failure to the ad holder at once.
    void ShowRewarded();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& reason);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& reason);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    // Delivers the advertisement's outcomes (the main loop's frame, on unscaled time).
    void update() override;

private:
    eng::Routine delay_request_rewardedAd();
    eng::Routine reset_RewardedAdFailedToLoad_try();
};
