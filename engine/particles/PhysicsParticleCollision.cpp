/*
 * Answers particle collision rays by passing them to Physics::raycast and copying the result into
 * the particles' own hit type.
 */
#include "engine/particles/PhysicsParticleCollision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace eng {

bool PhysicsParticleCollision::raycast(Vec3 origin, Vec3 direction, float distance, int layerMask, ParticleRayHit& hit) {
    RaycastHit h;
    // A miss leaves `hit` untouched, so its fields mean something only after true.
    if (!Physics::raycast(origin, direction, distance, layerMask, h)) return false;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.object = h.gameObject;
    hit.collider = h.collider;
    return true;
}

PhysicsParticleCollision& PhysicsParticleCollision::instance() {
    // Built on the first call, then shared by every caller.
    static PhysicsParticleCollision query;
    return query;
}

}  // namespace eng
