#pragma once
// An object's world placement split the way the physics world needs it: a rigid pose (position
// and rotation) for the Bullet object, and the rest of the linear part (scale, mirroring) that the
// collision shape bakes in, since Bullet bodies cannot scale.
#include <cmath>

#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace eng {

class Transform;

// A 3x3 linear map given by its columns.
struct Basis3 {
    Vec3 c0{1, 0, 0};
    Vec3 c1{0, 1, 0};
    Vec3 c2{0, 0, 1};
    Vec3 operator*(Vec3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
    Vec3 diagonal() const { return {c0.x, c1.y, c2.z}; }
    bool operator==(const Basis3&) const = default;
    // Equal up to float noise (a rotated object's scale reads back a hair off).
    bool near(const Basis3& o, float tolerance = 1e-5f) const {
        auto close = [tolerance](Vec3 a, Vec3 b) {
            for (int i = 0; i < 3; ++i)
                if (std::fabs(a[i] - b[i]) > tolerance * (1.0f + std::fabs(a[i]))) return false;
            return true;
        };
        return close(c0, o.c0) && close(c1, o.c1) && close(c2, o.c2);
    }
};

struct ObjectPose {
    Vec3 position;
    Quat rotation;
    Basis3 scale;  // rotation^-1 x the world matrix's linear part

    static ObjectPose of(const Transform& t);
    // The same from the transform's world matrix, already at hand.
    static ObjectPose of(const Transform& t, const Mat4& world);
    // The pose for a new world matrix, given the pose of an earlier one: a move that only
    // translates keeps rotation and scale, which saves walking the parents again.
    static ObjectPose moved(const Transform& t, const Mat4& world, const Mat4& before, const ObjectPose& poseBefore);
    bool finite() const;
    bool sameRigid(const ObjectPose& o) const { return position == o.position && rotation == o.rotation; }
};

inline bool sameMatrix(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            if (a.m[c][r] != b.m[c][r]) return false;
    return true;
}

inline bool sameLinear(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (a.m[c][r] != b.m[c][r]) return false;
    return true;
}

inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool isFinite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace eng
