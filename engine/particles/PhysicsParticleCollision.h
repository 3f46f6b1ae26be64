#pragma once
// Particle collision against the physics world of the running world (Physics::raycast). It is the
// default query of every particle system that has no query of its own.
#include "engine/particles/ParticleCollision.h"

namespace eng {

class PhysicsParticleCollision final : public ParticleCollisionQuery {
public:
    bool raycast(Vec3 origin, Vec3 direction, float distance, int layerMask, ParticleRayHit& hit) override;
    static PhysicsParticleCollision& instance();
};

}  // namespace eng
