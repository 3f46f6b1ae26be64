#pragma once
// What a contact callback receives. Seen from the receiving side: `collider` is the other one,
// normals point from the other collider toward this one, and the relative velocity is the other
// body's velocity minus this body's, both taken before the step that made the contact.
// The pointers stay valid for the callback; keep Ref<> handles to hold on to them longer.
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point;              // on the other collider's surface
    Vec3 normal;             // from the other collider toward this one
    float separation = 0;    // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;       // the other collider
    Collider* thisCollider = nullptr;
    GameObject* gameObject = nullptr;   // the other collider's object
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;     // the other collider's body, null for a static collider
    Vec3 relativeVelocity;
    Vec3 impulse;                       // total impulse the solver applied at the contacts this step
    std::vector<ContactPoint> contacts; // empty on exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace eng
