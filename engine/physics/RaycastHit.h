#pragma once
// The result of a ray or sphere cast. The pointers are valid until the end of the frame (objects
// are freed there); keep Ref<> handles to hold on to them longer.
#include "engine/math/Vector.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point;               // where the ray (or the sphere's surface) touched the collider
    Vec3 normal;              // surface normal at the point, facing the cast's origin side
    float distance = 0;       // how far the ray (or the sphere's centre) travelled
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, null for a static collider
    int triangleIndex = -1;          // for mesh colliders
    // Mesh colliders only: the ray met the triangle from behind, on the side its winding faces
    // away from (the underside of a road, say).
    bool backFace = false;
};

}  // namespace eng
