/*
 * Advances a clock by one frame and selects the clock that Time reads. A built-in clock serves
 * until another is set.
 */
#include "engine/time/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {
Clock fallbackClock;
}  // namespace

namespace detail {
Clock* currentClock = &fallbackClock;
}

void Clock::advance(float realDelta) {
    if (!(realDelta >= 0.0f)) realDelta = 0.0f;  // also catches NaN
    unscaledDeltaTime = realDelta;
    // A maximum of 0 or less turns the cap off. unscaledTime below still adds the uncapped delta.
    cappedDeltaTime = realDelta > maximumDeltaTime && maximumDeltaTime > 0.0f ? maximumDeltaTime : realDelta;
    deltaTime = cappedDeltaTime * timeScale;
    time += deltaTime;
    unscaledTime += realDelta;
    ++frameCount;
}

void Time::setTimeScale(float s) {
    if (std::isnan(s)) {
        Log::warning("time scale: NaN refused, the scale stays " + std::to_string(clock().timeScale));
        return;
    }
    clock().timeScale = s < 0 ? 0 : s;
}

// The pointer is not owned: the clock must outlive its use here, or be reset with null.
void Time::setClock(Clock* c) { detail::currentClock = c ? c : &fallbackClock; }

}  // namespace eng
