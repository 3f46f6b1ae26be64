#pragma once
// Rotations. Euler angles are degrees applied z, then x, then y (q = Ry * Rx * Rz) and read back in
// [0, 360). Positive yaw turns +x toward -z (to the rider's right).
#include "engine/math/Vector.h"

namespace eng {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat euler(float x, float y, float z);
    static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
    // Local +z along forward, local +y toward up. A zero forward, or one parallel to up, gives
    // identity here; Transform::lookAt keeps the current rotation in those cases.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static bool canLookAlong(Vec3 forward, Vec3 up = Vec3::up());
    // lookRotation for a forward and up that canLookAlong has accepted, without testing them
    // again (a caller that must keep its rotation otherwise tests them first).
    static Quat lookRotationAccepted(Vec3 forward, Vec3 up = Vec3::up());
    static Quat fromToRotation(Vec3 from, Vec3 to);
    static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float angle(Quat a, Quat b);
    // Normalised blend on the shortest path; t is clamped to 0..1.
    static Quat lerp(Quat a, Quat b, float t);
    static Quat slerp(Quat a, Quat b, float t);
    static Quat rotateTowards(Quat from, Quat to, float maxDegrees);

    Quat normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n < EPSILON) return identity();
        return {x / n, y / n, z / n, w / n};
    }
    Quat inverse() const { float n = x * x + y * y + z * z + w * w; if (n < EPSILON) return identity(); return {-x / n, -y / n, -z / n, w / n}; }
    Vec3 eulerAngles() const;
    void toAngleAxis(float& degrees, Vec3& axis) const;

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vec3 q{x, y, z};
        Vec3 t = Vec3::cross(q, v) * 2.0f;
        return v + t * w + Vec3::cross(q, t);
    }
};

}  // namespace eng
