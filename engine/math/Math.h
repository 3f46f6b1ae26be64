#pragma once
// Scalar helpers shared by the whole game. Angles are in degrees unless a name says otherwise.
#include <cmath>

namespace eng {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;
constexpr float EPSILON = 1e-6f;

namespace math {

inline float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Blends clamp their factor to 0..1.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
// sign(0) is +1.
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// Halves go to the even neighbour (the default rounding mode), never away from zero.
inline int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline float round(float v) { return std::nearbyint(v); }
inline int floorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}
// Difference b - a in degrees, wrapped to (-180, 180].
inline float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
inline float repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float pingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline bool approximately(float a, float b) {
    const float larger = std::fabs(a) > std::fabs(b) ? std::fabs(a) : std::fabs(b);
    const float tolerance = 1e-6f * larger > 1e-6f ? 1e-6f * larger : 1e-6f;
    return std::fabs(b - a) < tolerance;
}
inline float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Wraps an angle into [0, 360).
inline float wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r + 0.0f;  // no negative zero
}

}  // namespace math
}  // namespace eng
