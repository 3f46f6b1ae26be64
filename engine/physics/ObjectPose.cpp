/*
 * Splits a world matrix into position, rotation and the linear remainder, reusing an earlier split
 * when only the translation differs.
 */
#include "engine/physics/ObjectPose.h"

#include "engine/core/Transform.h"

namespace eng {

ObjectPose ObjectPose::of(const Transform& t) { return of(t, t.localToWorldMatrix()); }

ObjectPose ObjectPose::of(const Transform& t, const Mat4& m) {
    ObjectPose p;
    p.rotation = t.rotation();
    p.position = {m.m[3][0], m.m[3][1], m.m[3][2]};
    Quat inv = p.rotation.inverse();
    // Undoing the rotation leaves the scale: with a quarter turn about z and x scaled by 2, column
    // 0 is (0, 2, 0) and c0 becomes (2, 0, 0).
    p.scale.c0 = inv * Vec3{m.m[0][0], m.m[0][1], m.m[0][2]};
    p.scale.c1 = inv * Vec3{m.m[1][0], m.m[1][1], m.m[1][2]};
    p.scale.c2 = inv * Vec3{m.m[2][0], m.m[2][1], m.m[2][2]};
    return p;
}

ObjectPose ObjectPose::moved(const Transform& t, const Mat4& world, const Mat4& before, const ObjectPose& poseBefore) {
    // Compared exactly, so even a tiny change in the linear part takes the full split.
    if (!sameLinear(world, before)) return of(t, world);
    ObjectPose p = poseBefore;
    p.position = {world.m[3][0], world.m[3][1], world.m[3][2]};
    return p;
}

bool ObjectPose::finite() const {
    return isFinite(position) && isFinite(rotation) && isFinite(scale.c0) && isFinite(scale.c1) && isFinite(scale.c2);
}

}  // namespace eng
