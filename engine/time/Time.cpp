#include "engine/time/Time.h"

namespace eng {

namespace {
Clock fallbackClock;
Clock* currentClock = &fallbackClock;
}  // namespace

void Clock::advance(float realDelta) {
    if (!(realDelta >= 0.0f)) realDelta = 0.0f;  // also catches NaN
    unscaledDeltaTime = realDelta;
    cappedDeltaTime = realDelta > maximumDeltaTime && maximumDeltaTime > 0.0f ? maximumDeltaTime : realDelta;
    deltaTime = cappedDeltaTime * timeScale;
    time += deltaTime;
    unscaledTime += realDelta;
    ++frameCount;
}

Clock& Time::clock() { return *currentClock; }
void Time::setClock(Clock* c) { currentClock = c ? c : &fallbackClock; }

}  // namespace eng
