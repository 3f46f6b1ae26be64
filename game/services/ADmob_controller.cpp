/*
 * Keeps a ring of rewarded advertisements: the controller has each slot request one at start, and
 * every show call moves on to the next slot. The slot's update drives its advertisement, whose
 * callbacks either report a finished showing to the ad holder and request a replacement, or
 * schedule a retry after a failed load. A failed load is not reported to the holder; only a show
 * attempt is.
 */
#include "game/services/ADmob_controller.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/services/Ads.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/services/ad_pur_holder.h"

// The unit id comes from the build (DUSKROVER_REWARDED_AD_UNIT, empty by default); only this file
// sees it, and it is never logged.
#ifndef DUSKROVER_REWARDED_AD_UNIT
#define DUSKROVER_REWARDED_AD_UNIT ""
#endif

namespace {

void report_to_holder(bool success) {
    if (ad_pur_holder* holder = G::get(&G::ADPUR)) holder->show_result(success);
}

// The retry waits, read from the scene's controller (the defaults without one).
float retry_wait() {
    const ADmob_controller* c = G::get(&G::ADMOB);
    return c ? c->delay_request_Ad_wait : 5.0f;
}
// The fallback equals the field's default in the controller, so a slot keeps the same schedule
// when none is registered.
float reset_wait() {
    const ADmob_controller* c = G::get(&G::ADMOB);
    return c ? c->reset_AdFailedToLoad_try_wait : 30.0f;
}

}  // namespace

const std::string& ADmob_controller::rewarded_unit_id() {
    static const std::string id = DUSKROVER_REWARDED_AD_UNIT;
    return id;
}

void ADmob_controller::start() {
    for (const auto& slot : Rewardeds)
        if (ADmob_rewarded* s = slot.get()) s->RequestRewarded();
}

void ADmob_controller::ShowRewarded() {
    if (Rewardeds.empty()) {
        eng::Log::warning("ADmob_controller: no rewarded slots, nothing to show");
        report_to_holder(false);
        return;
    }
    // The index moves before use: with three slots and a start value of 0 the turns are 1, 2, 0.
    // The range check also catches a bad index from the scene data, and a single slot wraps back
    // to 0 each time.
    ++rewarded_cur;
    if (rewarded_cur < 0 || rewarded_cur >= static_cast<int>(Rewardeds.size())) rewarded_cur = 0;
    // A slot that is not loaded is not passed over: it reports failure, and the next call tries
    // the slot after it.
    if (ADmob_rewarded* slot = Rewardeds[static_cast<size_t>(rewarded_cur)].get()) slot->ShowRewarded();
    else report_to_holder(false);
}

// Constructor and destructor are defined here because the header only forward-declares
// eng::RewardedAds, and unique_ptr needs the complete type to delete it.
ADmob_rewarded::ADmob_rewarded() = default;
ADmob_rewarded::~ADmob_rewarded() = default;

void ADmob_rewarded::RequestRewarded() {
    // Dropping the previous advertisement is safe also from inside one of its own callbacks.
    rewardedAd = std::make_unique<eng::RewardedAds>();
    eng::RewardedAds& ad = *rewardedAd;
    ad.initialize("");
    // The callbacks are set before load so that no outcome can come without a handler. They hold a
    // plain pointer to this slot, which owns the advertisement.
    ad.onLoaded = [this] { HandleRewardedAdLoaded(); };
    ad.onFailedToLoad = [this](const std::string& reason) { HandleRewardedAdFailedToLoad(reason); };
    ad.onShown = [this] { HandleRewardedAdOpening(); };
    ad.onFailedToShow = [this](const std::string& reason) { HandleRewardedAdFailedToShow(reason); };
    ad.onRewarded = [this](const std::string&, int) { HandleUserEarnedReward(); };
    ad.onClosed = [this] { HandleRewardedAdClosed(); };
    ad.load(ADmob_controller::rewarded_unit_id());
}

void ADmob_rewarded::ShowRewarded() {
    if (!rewardedAd || !rewardedAd->isLoaded()) {
        report_to_holder(false);
        return;
    }
    // Cleared for each showing, so a reward earned in an earlier one cannot count for this one.
    RewardedSuccess = false;
    rewardedAd->show();
}

void ADmob_rewarded::HandleRewardedAdLoaded() { RewardedAdFailedToLoad_try = 0; }

void ADmob_rewarded::HandleRewardedAdFailedToLoad(const std::string& reason) {
    // The count goes 0, 1, 2 over the first three failures, each followed by the short wait; the
    // fourth finds 3 and takes the long one. The count then stays at 3 until the routine resets
    // it.
    if (RewardedAdFailedToLoad_try > 2) {
        eng::Log::info("ADmob_rewarded " + gameObject()->name + ": load failed (" + reason + "), trying again in " +
                       std::to_string(static_cast<int>(reset_wait())) + " s");
        startRoutine(reset_RewardedAdFailedToLoad_try());
    } else {
        eng::Log::info("ADmob_rewarded " + gameObject()->name + ": load failed (" + reason + "), retry in " +
                       std::to_string(static_cast<int>(retry_wait())) + " s");
        startRoutine(delay_request_rewardedAd());
        ++RewardedAdFailedToLoad_try;
    }
}

void ADmob_rewarded::HandleRewardedAdOpening() {}

void ADmob_rewarded::HandleRewardedAdFailedToShow(const std::string& reason) {
    eng::Log::info("ADmob_rewarded " + gameObject()->name + ": failed to show (" + reason + ")");
    report_to_holder(false);
    // A used-up advertisement cannot show again: load the next one, so that this slot does not
    // fail at every later turn.
    RequestRewarded();
}

// Only noted here; the holder hears of it when the advertisement closes.
void ADmob_rewarded::HandleUserEarnedReward() { RewardedSuccess = true; }

void ADmob_rewarded::HandleRewardedAdClosed() {
    // Closing before the reward was earned leaves the flag false and so reports a failure.
    report_to_holder(RewardedSuccess);
    RequestRewarded();
}

void ADmob_rewarded::update() {
    // A callback run from this call may replace rewardedAd, so nothing here uses the advertisement
    // afterwards.
    if (rewardedAd) rewardedAd->update(eng::Time::unscaledDeltaTime());
}

eng::Routine ADmob_rewarded::delay_request_rewardedAd() {
    // The wait length is read once, as the routine begins; changing the field later affects only
    // the next retry. Real time keeps retries going while the game is paused.
    co_await eng::wait::realtime(retry_wait());
    RequestRewarded();
}

eng::Routine ADmob_rewarded::reset_RewardedAdFailedToLoad_try() {
    co_await eng::wait::realtime(reset_wait());
    // Reset before the request, so that a new failure starts again with three short retries.
    RewardedAdFailedToLoad_try = 0;
    RequestRewarded();
}

ENG_KIND(ADmob_controller)
ENG_KIND(ADmob_rewarded)
