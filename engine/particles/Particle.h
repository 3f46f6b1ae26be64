#pragma once
// One live particle, in its system's simulation space (world, or the system's local space).
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace eng {

class Component;
class GameObject;

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;  // the particle dies when this reaches 0
    Color startColor = Color::white();
    Color color = Color::white();    // start colour x colour over lifetime
    float startSize = 1.0f;
    float size = 1.0f;               // start size x size over lifetime

    // 0 at birth, 1 at death.
    float age01() const {
        if (!(startLifetime > 0.0f)) return 0.0f;
        float a = 1.0f - remainingLifetime / startLifetime;
        return a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    }
};

// A particle that hit something (world space).
struct ParticleCollisionEvent {
    Vec3 intersection;
    Vec3 normal;
    Vec3 velocity;  // after the bounce
    Ref<GameObject> other;
    Ref<Component> collider;
};

}  // namespace eng
