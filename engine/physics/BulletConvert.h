#pragma once
// Conversions between engine math and Bullet's. Coordinates pass through unchanged: both use the
// same vector and quaternion algebra, so the left-handed reading of our axes needs no flip here.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace eng::bt {

inline btVector3 vec(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion quat(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform pose(Vec3 p, Quat q) { return btTransform(quat(q), vec(p)); }
inline Vec3 vec(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat quat(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

}  // namespace eng::bt
