#pragma once
// Rewarded advertisements: a local stand-in behind the calls a mobile ad SDK would get.
//
// One RewardedAds object is one rewarded advertisement slot (the SDK's rewarded-ad object):
//   initialize(appId) -> load(adUnit) -> onLoaded / onFailedToLoad(reason)
//   show() -> onShown ... the ad runs for `adLengthSeconds` of unscaled time ... close()
//          -> onRewarded(type, amount) then onClosed   when watched to the end
//          -> onClosed only                            when closed early
//   show() that cannot show -> onFailedToShow(reason)
//
// Callbacks are delivered on the main loop only: every outcome is queued and delivered, in order,
// from update(), which the engine calls once per frame with the unscaled frame time. No callback
// ever runs inside initialize(), load(), show() or close(). Callbacks queued by a callback are
// delivered in the next update(). A callback may destroy this object; delivery then stops.
//
// While an ad shows, it is a state the UI draws (the advertisement screen itself is the UI's):
// showing(), secondsLeft(), canClose() (true once the length has passed; the close button shows
// then), close() (the close button; also the way to abort early, e.g. Back or quit: no reward).
// With `autoClose` (headless runs) the ad closes by itself once its length has passed; with
// `closeEarly` it closes by itself halfway, before the reward is earned (a viewer who gives up).
//
// Every new object starts with defaults(): a run sets the outcome it wants there once (the
// command line's --ads), so that each fresh ad object a slot makes for each load behaves alike.
//
// Decisions: an ad is used up by one show() - also by a failed one - so the next show needs a new
// load(). A load() while an ad shows fails ("an ad is showing"); a load() while loaded or loading
// starts over. Only one ad (of all slots) shows at a time. The stand-in needs no ids: empty app and
// ad-unit ids (the defaults) work, since nothing is contacted. Ids are never logged.
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Function.h"

namespace eng {

class RewardedAds {
public:
    struct Settings {
        bool simulateNoFill = false;       // every load fails with "no fill"
        bool simulateShowFailure = false;  // every show fails with "simulated failure to show"
        float adLengthSeconds = 3.0f;      // how long an ad runs before it can be closed with reward
        bool autoClose = false;            // close by itself after the length (headless runs, tests)
        bool closeEarly = false;           // close by itself at half the length, without the reward
        float loadSeconds = 0.0f;          // simulated load time; 0: the outcome comes with the next update()
        std::string rewardType = "reward";
        int rewardAmount = 1;
    };

    RewardedAds();
    ~RewardedAds();
    RewardedAds(const RewardedAds&) = delete;
    RewardedAds& operator=(const RewardedAds&) = delete;

    // The settings each new object starts with.
    static Settings& defaults();

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // ---- The SDK calls -----------------------------------------------------------------------------
    void initialize(const std::string& appId);
    bool initialized() const { return initialized_; }
    void load(const std::string& adUnit);
    bool isLoaded() const { return state_ == State::Loaded; }
    bool isLoading() const { return state_ == State::Loading; }
    void show();

    // ---- Callbacks (main loop only) ----------------------------------------------------------------
    std::function<void()> onLoaded;
    std::function<void(const std::string& reason)> onFailedToLoad;
    std::function<void()> onShown;
    std::function<void(const std::string& type, int amount)> onRewarded;
    std::function<void(const std::string& reason)> onFailedToShow;
    std::function<void()> onClosed;

    // Advances the simulated load and the running ad, then delivers the queued callbacks.
    void update(float unscaledDeltaSeconds);

    // ---- The running ad, for the advertisement screen ----------------------------------------------
    bool showing() const { return state_ == State::Showing; }
    float secondsLeft() const;
    bool canClose() const;
    // The close button (or an early abort). Does nothing unless showing.
    void close();

    // The ad that is showing now, of all slots (the UI draws it); null when none.
    static RewardedAds* current();

private:
    enum class State { Idle, Loading, Loaded, Showing };
    enum class Kind { Loaded, FailedToLoad, Shown, Rewarded, FailedToShow, Closed };
    struct Pending {
        Kind kind;
        std::string text;  // reason or reward type
        int amount = 0;
    };

    void queue(Kind kind, std::string text = {}, int amount = 0) { pending_.push_back({kind, std::move(text), amount}); }

    Settings settings_;
    bool initialized_ = false;
    std::string appId_;
    std::string adUnit_;
    State state_ = State::Idle;
    float loadLeft_ = 0.0f;
    double shownSeconds_ = 0.0;
    std::deque<Pending> pending_;
    std::shared_ptr<bool> alive_;
};

}  // namespace eng
