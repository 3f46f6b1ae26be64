/*
 * Gives the engine its vector arithmetic as small value types: the operators and static helpers
 * take vectors by value and return new ones, and only the compound assignments, normalize and the
 * writable index change a vector in place. Functions that divide by a vector's length first
 * compare it with EPSILON, so a degenerate vector yields a defined result instead of infinities or
 * NaN. The plain division operators have no such test, so the caller must rule out zero. Rotation,
 * matrix and mesh code builds on these types.
 */
#pragma once
// 2-, 3- and 4-component float vectors. The world is left-handed: x along the road, y up,
// +z to the rider's left.
#include <cmath>

#include "engine/math/Math.h"

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison by component, without tolerance: values that differ by a rounding error are
    // unequal, and a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float sqrLength() const { return x * x + y * y; }
    // (3, 4) has length 5 and gives (0.6, 0.8). A length of EPSILON or less gives the zero vector,
    // so the result is not always of unit length.
    Vec2 normalized() const { float l = length(); return l > EPSILON ? Vec2{x / l, y / l} : Vec2{}; }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { t = math::clamp01(t); return a + (b - a) * t; }
    static Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 passed where a Vec3 is expected converts silently with z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    // There is no range check: every index other than 0 and 1, negative ones included, selects z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr Vec2 xy() const { return {x, y}; }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrLength() const { return x * x + y * y + z * z; }
    // Normalising a zero vector gives zero.
    Vec3 normalized() const { float l = length(); return l > EPSILON ? Vec3{x / l, y / l, z / l} : Vec3{}; }
    // A vector too short to normalise becomes exactly zero here and its direction is lost.
    void normalize() { *this = normalized(); }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters, since swapping them negates the result. With these axes
    // right x up = (1, 0, 0) x (0, 1, 0) = (0, 0, 1) = forward.
    static Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { t = math::clamp01(t); return a + (b - a) * t; }
    // A t outside 0..1 extrapolates: from x = 0 to x = 10, t = 1.5 gives 15, where lerp stops at
    // 10.
    static Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // When one of two components is NaN, fmin and fmax return the other, so a NaN does not spread
    // through min and max.
    static Vec3 min(Vec3 a, Vec3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vec3 max(Vec3 a, Vec3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    // Steps along the straight line and never past the target for a positive maxDelta: from x = 0
    // toward 10 with 3 it gives 3, and from 8 it gives 10. A negative maxDelta moves away from the
    // target.
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
        Vec3 d = target - current;
        float len = d.length();
        // Returning the target itself makes the arrival exact, so callers can compare with ==. The
        // EPSILON test keeps the division below from a length near zero.
        if (len <= maxDelta || len < EPSILON) return target;
        return current + d / len * maxDelta;
    }
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) has dot 6 and s = 4, so 1.5 * (2, 0, 0) = (3, 0, 0).
    static Vec3 project(Vec3 v, Vec3 onNormal) {
        float s = dot(onNormal, onNormal);
        // s is a squared length, hence the squared EPSILON as its limit.
        return s < EPSILON * EPSILON ? Vec3{} : onNormal * (dot(v, onNormal) / s);
    }
    // A zero normal projects to zero, so v then comes back unchanged.
    static Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }
    // Unsigned angle in degrees between two directions.
    static float angle(Vec3 a, Vec3 b) {
        // The product of both lengths with one square root instead of two. If either vector is
        // zero the angle is reported as 0.
        float d = std::sqrt(a.sqrLength() * b.sqrLength());
        if (d < EPSILON * EPSILON) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns
        // NaN; the clamp prevents that.
        return std::acos(math::clamp(dot(a, b) / d, -1.0f, 1.0f)) * RAD2DEG;
    }
    static Vec3 clampMagnitude(Vec3 v, float maxLength) {
        float l = v.length();
        // Scales all components alike, so the direction stays: (3, 4, 0) limited to 2.5 is
        // multiplied by 0.5 and gives (1.5, 2, 0). Shorter vectors pass through untouched.
        return l > maxLength && l > EPSILON ? v * (maxLength / l) : v;
    }
    // Per-axis clamp of v between the components of lo and hi.
    static Vec3 clamp(Vec3 v, Vec3 lo, Vec3 hi) {
        return {math::clamp(v.x, lo.x, hi.x), math::clamp(v.y, lo.y, hi.y), math::clamp(v.z, lo.z, hi.z)};
    }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vec4&) const = default;
    // Drops w without dividing by it; a perspective divide is left to the caller.
    constexpr Vec3 xyz() const { return {x, y, z}; }
    static float dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vec4 lerp(Vec4 a, Vec4 b, float t) { t = math::clamp01(t); return a + (b - a) * t; }
};

}  // namespace eng
