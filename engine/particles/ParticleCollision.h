#pragma once
// What particle collision asks of the world: one ray cast per moving particle and frame. By
// default the physics world answers (PhysicsParticleCollision); tests and tools may give their
// own.
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace eng {

class Component;
class GameObject;

struct ParticleRayHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Ref<GameObject> object;
    Ref<Component> collider;
};

class ParticleCollisionQuery {
public:
    virtual ~ParticleCollisionQuery() = default;
    // The first hit along a unit direction within the distance, on the layers of the mask.
    virtual bool raycast(Vec3 origin, Vec3 direction, float distance, int layerMask, ParticleRayHit& hit) = 0;
};

// The query systems use when they have none of their own: the one set here, else the physics
// world's. Setting null goes back to the physics world.
ParticleCollisionQuery* defaultParticleCollisionQuery();
void setDefaultParticleCollisionQuery(ParticleCollisionQuery* query);

}  // namespace eng
