#pragma once
// The frame clock. The world advances it once per frame from the real frame time it is given
// (the platform clock in a window, a fixed delta headless, anything in a test).
#include <cstdint>

namespace eng {

struct Clock {
    // Settings.
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // the largest frame step real time is capped to
    float fixedDeltaTime = 0.02f;
    // Readings of the current frame.
    float deltaTime = 0.0f;           // capped real frame time x time scale
    float unscaledDeltaTime = 0.0f;   // raw real frame time
    float cappedDeltaTime = 0.0f;     // real frame time capped by maximumDeltaTime
    double time = 0.0;                // scaled game time since start
    double unscaledTime = 0.0;        // real time since start
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    void advance(float realDelta);
};

namespace detail {
extern Clock* currentClock;
}

// Static access to the clock of the running world.
class Time {
public:
    static Clock& clock() { return *detail::currentClock; }
    static void setClock(Clock* c);

    static float deltaTime() { const Clock& c = clock(); return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime; }
    static float unscaledDeltaTime() { return clock().unscaledDeltaTime; }
    // Unscaled frame time capped to `cap` seconds.
    static float unscaledDeltaTimeClamped(float cap) { float d = clock().unscaledDeltaTime; return d > cap ? cap : d; }
    static float fixedDeltaTime() { return clock().fixedDeltaTime; }
    static void setFixedDeltaTime(float s) { clock().fixedDeltaTime = s; }
    static float timeScale() { return clock().timeScale; }
    // Negative scales become 0; a NaN is refused (logged, the scale stays as it was).
    static void setTimeScale(float s);
    static float maximumDeltaTime() { return clock().maximumDeltaTime; }
    static void setMaximumDeltaTime(float s) { clock().maximumDeltaTime = s; }
    static float time() { return static_cast<float>(clock().time); }
    static float unscaledTime() { return static_cast<float>(clock().unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(clock().unscaledTime); }
    static float fixedTime() { return static_cast<float>(clock().fixedTime); }
    static std::int64_t frameCount() { return clock().frameCount; }
};

}  // namespace eng
