#include "engine/math/Quaternion.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace eng {

// A turn about an axis already of unit length.
static Quat turnAbout(float degrees, Vec3 n) {
    // No turn (Euler angles are mostly 0 on one axis or two): what sin(+0) = +0 and cos(+0) = 1 give.
    if (degrees == 0.0f && !std::signbit(degrees)) return {n.x * 0.0f, n.y * 0.0f, n.z * 0.0f, 1.0f};
    float h = degrees * DEG2RAD * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    if (n.sqrLength() < EPSILON) return identity();
    return turnAbout(degrees, n);
}

namespace {
// The last turn one Euler axis gave, by the bits of its angle. Euler angles repeat from call to
// call (a coin's tilt, the axes a yaw leaves at 0), and the same angle gives the same turn, so
// its sine and cosine are taken again only when the angle changed.
struct LastTurn {
    std::uint32_t degreeBits = 0;  // +0 degrees: no turn, what turnAbout gives for it
    Quat turn;
};

Quat turnAboutAgain(float degrees, Vec3 unitAxis, LastTurn& last) {
    const auto bits = std::bit_cast<std::uint32_t>(degrees);
    if (bits != last.degreeBits) last = {bits, turnAbout(degrees, unitAxis)};
    return last.turn;
}
}  // namespace

Quat Quat::euler(float ex, float ey, float ez) {
    thread_local LastTurn lastX, lastY, lastZ;
    // The axes are unit already (normalising them would give them back unchanged).
    return turnAboutAgain(ey, Vec3::up(), lastY) * turnAboutAgain(ex, Vec3::right(), lastX) *
           turnAboutAgain(ez, Vec3::forward(), lastZ);
}

static Quat fromMatrix(const float m[3][3]) {
    Quat q;
    float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m[2][1] - m[1][2]) / s;
        q.y = (m[0][2] - m[2][0]) / s;
        q.z = (m[1][0] - m[0][1]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
        q.w = (m[2][1] - m[1][2]) / s;
        q.x = 0.25f * s;
        q.y = (m[0][1] + m[1][0]) / s;
        q.z = (m[0][2] + m[2][0]) / s;
    } else if (m[1][1] > m[2][2]) {
        float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
        q.w = (m[0][2] - m[2][0]) / s;
        q.x = (m[0][1] + m[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (m[1][2] + m[2][1]) / s;
    } else {
        float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
        q.w = (m[1][0] - m[0][1]) / s;
        q.x = (m[0][2] + m[2][0]) / s;
        q.y = (m[1][2] + m[2][1]) / s;
        q.z = 0.25f * s;
    }
    return q.normalized();
}

Vec3 Quat::eulerAngles() const {
    // In double, and the pitch from atan2 rather than asin: within a fraction of a degree of
    // ±90° pitch asin of a float entry loses a good part of a degree, and yaw and roll come
    // from entries that shrink toward zero there.
    double n = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z +
                         static_cast<double>(w) * w);
    if (n < EPSILON) return {};
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // Entries of R = Ry * Rx * Rz: m12 = -sin(x); m02, m22 = sin(y), cos(y) times cos(x);
    // m10, m11 = sin(z), cos(z) times cos(x).
    const double m00 = 1 - 2 * (qy * qy + qz * qz), m02 = 2 * (qx * qz + qw * qy);
    const double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz), m12 = 2 * (qy * qz - qw * qx);
    const double m20 = 2 * (qx * qz - qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
    const double cosX = std::hypot(m02, m22);
    const double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-7) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: yaw and roll turn about one axis; all of it goes into y.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {math::wrap360(static_cast<float>(ex * toDegrees)), math::wrap360(static_cast<float>(ey * toDegrees)),
            math::wrap360(static_cast<float>(ez * toDegrees))};
}

bool Quat::canLookAlong(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < EPSILON) return false;
    return Vec3::cross(up.normalized(), f).sqrLength() > 1e-10f;
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    if (!canLookAlong(forward, up)) return identity();
    return lookRotationAccepted(forward, up);
}

Quat Quat::lookRotationAccepted(Vec3 forward, Vec3 up) {
    Vec3 zAxis = forward.normalized();
    Vec3 xAxis = Vec3::cross(up, zAxis).normalized();
    Vec3 yAxis = Vec3::cross(zAxis, xAxis);
    float m[3][3] = {{xAxis.x, yAxis.x, zAxis.x}, {xAxis.y, yAxis.y, zAxis.y}, {xAxis.z, yAxis.z, zAxis.z}};
    return fromMatrix(m);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    if (a.sqrLength() < EPSILON || b.sqrLength() < EPSILON) return identity();
    float d = Vec3::dot(a, b);
    if (d > 0.999999f) return identity();
    if (d < -0.999999f) {
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quat::angle(Quat a, Quat b) {
    // In double, and from the chord between the two unit quaternions rather than acos of their
    // dot: the dot of two floats next to 1 cannot tell rotations apart that are closer than about
    // 0.06°, and reads hundredths of a degree as 0.06° or 0.08°.
    auto unit = [](Quat q, double out[4]) {
        const double n = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                                   static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w);
        if (n < EPSILON) q = identity();
        const double k = n < EPSILON ? 1.0 : 1.0 / n;
        out[0] = q.x * k, out[1] = q.y * k, out[2] = q.z * k, out[3] = q.w * k;
    };
    double p[4], r[4];
    unit(a, p);
    unit(b, r);
    // q and -q are one rotation: measure to the nearer of the two.
    const double s = p[0] * r[0] + p[1] * r[1] + p[2] * r[2] + p[3] * r[3] < 0 ? -1.0 : 1.0;
    double apart = 0, together = 0;
    for (int i = 0; i < 4; ++i) {
        apart += (p[i] - s * r[i]) * (p[i] - s * r[i]);
        together += (p[i] + s * r[i]) * (p[i] + s * r[i]);
    }
    // The chord spans half the angle between the quaternions, which is half the rotation's.
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return static_cast<float>(4.0 * std::atan2(std::sqrt(apart), std::sqrt(together)) * toDegrees);
}

Quat Quat::lerp(Quat a, Quat b, float t) {
    t = math::clamp01(t);
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = math::clamp01(t);
    float d = dot(a, b);
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    if (d > 0.9995f) return lerp(a, b, t);
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    float a = angle(from, to);
    if (a < EPSILON) return to;
    return slerp(from, to, std::fmin(1.0f, maxDegrees / a));
}

void Quat::toAngleAxis(float& degrees, Vec3& axis) const {
    Quat q = normalized();
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    degrees = 2.0f * std::acos(math::clamp(q.w, -1.0f, 1.0f)) * RAD2DEG;
    float s = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
    axis = s < 1e-6f ? Vec3::right() : Vec3{q.x / s, q.y / s, q.z / s};
}

}  // namespace eng
