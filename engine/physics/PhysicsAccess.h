#pragma once
// Internal to the physics sources: what the Bullet callbacks need to know about our components,
// through the one friend they share.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

// What a Bullet collision object's user pointer is (kept in its user index).
enum PhysicsTag : int { TagNone = 0, TagCollider = 1, TagBody = 2 };

struct PhysicsAccess {
    static Collider* colliderOf(const btCollisionObject* o) {
        return o && o->getUserIndex() == TagCollider ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
    }
    static Rigidbody* bodyOf(const btCollisionObject* o) {
        return o && o->getUserIndex() == TagBody ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
    }
    // The collider behind a Bullet object and, for a compound body, the index of its child.
    static Collider* colliderAt(const btCollisionObject* o, int childIndex) {
        if (Collider* c = colliderOf(o)) return c;
        if (Rigidbody* rb = bodyOf(o)) {
            const auto& kids = rb->compoundChildren_;
            if (childIndex >= 0 && childIndex < static_cast<int>(kids.size())) return kids[childIndex];
            return kids.size() == 1 ? kids[0] : nullptr;
        }
        return nullptr;
    }
    static const std::vector<Collider*>& children(const Rigidbody* rb) { return rb->compoundChildren_; }
    static btCollisionShape* shape(const Collider* c) { return c->shape_.get(); }
    // The shape's world frame as Bullet holds it now.
    static btTransform shapeFrame(const Collider* c);
    static Rigidbody* attached(const Collider* c) { return c->attached_; }
    static bool isMesh(const Collider* c) { return !c->compoundable(); }
    static Vec3 bodyVelocity(const Collider* c);
};

// Signed distance from a point in a primitive shape's frame to its surface (negative inside);
// +infinity for shapes without an inside (meshes).
float primitiveDistance(const btCollisionShape* shape, const btVector3& p);

}  // namespace eng
