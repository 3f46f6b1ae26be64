#include "engine/time/Time.h"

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
    cappedDeltaTime = realDelta > maximumDeltaTime && maximumDeltaTime > 0.0f ? maximumDeltaTime : realDelta;
    deltaTime = cappedDeltaTime * timeScale;
    time += deltaTime;
    unscaledTime += realDelta;
    ++frameCount;
}

void Time::setClock(Clock* c) { detail::currentClock = c ? c : &fallbackClock; }

}  // namespace eng
