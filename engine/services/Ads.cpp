/*
 * Simulates a rewarded ad as a small state machine: load() moves it to Loading, update() to
 * Loaded, show() to Showing, and close() back to Idle. These calls change the state at once but
 * only queue their outcome; update() first advances the timers and then runs the callbacks. All
 * objects share one pointer to the ad on screen, without a lock, so they belong on one thread.
 */
#include "engine/services/Ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Does not own the ad; show() sets it, and close() and the destructor clear it.
RewardedAds* currentAd = nullptr;
bool initialisedLogged = false;
}

// The constructor copies these, so a change affects only objects created afterwards.
RewardedAds::Settings& RewardedAds::defaults() {
    static Settings settings;
    return settings;
}

RewardedAds::RewardedAds() : settings_(defaults()), alive_(std::make_shared<bool>(true)) {}

RewardedAds::~RewardedAds() {
    *alive_ = false;
    // Otherwise current() would hand out a pointer to a destroyed object.
    if (currentAd == this) currentAd = nullptr;
}

RewardedAds* RewardedAds::current() { return currentAd; }

void RewardedAds::initialize(const std::string& appId) {
    appId_ = appId;  // kept for parity with a real SDK; never logged
    // One line per run: a slot makes a fresh object for each load.
    if (!initialisedLogged) Log::info("rewarded ads: local stand-in initialised");
    initialisedLogged = true;
    initialized_ = true;
}

void RewardedAds::load(const std::string& adUnit) {
    if (!initialized_) {
        queue(Kind::FailedToLoad, "not initialised");
        return;
    }
    if (state_ == State::Showing) {
        queue(Kind::FailedToLoad, "an ad is showing");
        return;
    }
    adUnit_ = adUnit;  // never logged
    state_ = State::Loading;
    // A negative, infinite or NaN time counts as 0; an infinite one would never run out.
    loadLeft_ = std::isfinite(settings_.loadSeconds) ? std::max(0.0f, settings_.loadSeconds) : 0.0f;
}

void RewardedAds::show() {
    if (state_ == State::Showing) {
        queue(Kind::FailedToShow, "an ad is showing");
        return;
    }
    // This refusal leaves state_ untouched, so a loaded ad stays loaded.
    if (currentAd && currentAd != this) {
        queue(Kind::FailedToShow, "another ad is showing");
        return;
    }
    if (state_ != State::Loaded) {
        queue(Kind::FailedToShow, "not loaded");
        return;
    }
    if (settings_.simulateShowFailure) {
        state_ = State::Idle;  // the ad is used up
        queue(Kind::FailedToShow, "simulated failure to show");
        return;
    }
    state_ = State::Showing;
    shownSeconds_ = 0.0;
    currentAd = this;
    queue(Kind::Shown);
}

float RewardedAds::secondsLeft() const {
    if (state_ != State::Showing) return 0.0f;
    return static_cast<float>(std::max(0.0, static_cast<double>(settings_.adLengthSeconds) - shownSeconds_));
}

bool RewardedAds::canClose() const {
    return state_ == State::Showing && shownSeconds_ >= static_cast<double>(settings_.adLengthSeconds);
}

void RewardedAds::close() {
    if (state_ != State::Showing) return;
    // Must be read before state_ changes, because canClose() is true only while showing.
    const bool watched = canClose();
    state_ = State::Idle;
    if (currentAd == this) currentAd = nullptr;
    if (watched) queue(Kind::Rewarded, settings_.rewardType, settings_.rewardAmount);
    queue(Kind::Closed);
}

void RewardedAds::update(float unscaledDeltaSeconds) {
    // A negative, infinite or NaN frame time counts as 0, so the timers stand still for that
    // frame.
    const float dt = std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0 ? unscaledDeltaSeconds : 0.0f;

    if (state_ == State::Loading) {
        loadLeft_ -= dt;
        // A load time of 0 passes at once, even in a frame with no elapsed time.
        if (loadLeft_ <= 0.0f) {
            if (settings_.simulateNoFill) {
                state_ = State::Idle;
                queue(Kind::FailedToLoad, "no fill");
            } else {
                state_ = State::Loaded;
                queue(Kind::Loaded);
            }
        }
    }
    if (state_ == State::Showing) {
        shownSeconds_ += dt;
        if (settings_.closeEarly && shownSeconds_ >= 0.5 * static_cast<double>(settings_.adLengthSeconds)) close();
        else if (settings_.autoClose && canClose()) close();
    }

    // Deliver what is queued now; what the callbacks queue waits for the next frame. Most frames
    // have nothing to deliver and make no batch (a fresh deque allocates).
    if (pending_.empty()) return;
    std::deque<Pending> batch;
    batch.swap(pending_);
    // A local copy of the pointer keeps the flag readable after a callback has deleted this
    // object; the member alive_ would be gone by then. The batch is local for the same reason.
    std::shared_ptr<bool> alive = alive_;
    for (const Pending& p : batch) {
        switch (p.kind) {
            case Kind::Loaded: if (onLoaded) onLoaded(); break;
            case Kind::FailedToLoad: if (onFailedToLoad) onFailedToLoad(p.text); break;
            case Kind::Shown: if (onShown) onShown(); break;
            case Kind::Rewarded: if (onRewarded) onRewarded(p.text, p.amount); break;
            case Kind::FailedToShow: if (onFailedToShow) onFailedToShow(p.text); break;
            case Kind::Closed: if (onClosed) onClosed(); break;
        }
        if (!*alive) return;  // a callback destroyed this slot
    }
}

}  // namespace eng
