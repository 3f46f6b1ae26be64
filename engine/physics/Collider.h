#pragma once
// Base of the collision shapes an object carries.
//
// A collider belongs to the nearest Rigidbody on its object or its parents; without one it is
// static and follows its transform when the object moves (Physics says when moves are picked
// up). The object's scale, mirroring included, applies to the shape. The collider is in the
// physics world only while it is enabled and its object is active in the hierarchy, so inactive
// and pooled objects cost nothing. Its layer is its object's layer.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/ObjectPose.h"

class btCollisionShape;
class btCollisionObject;

namespace eng {

class Physics;
class Rigidbody;

class Collider : public Component {
public:
    // A trigger reports overlaps (onTrigger*) and stops nothing; casts skip it unless asked.
    bool isTrigger = false;
    // Resistance of a static collider to bodies rolling on it (Bullet's rolling friction,
    // combined with the other body's friction); 0 lets a ball roll on for ever.
    float rollingFriction = 0;

    template <class V> void fields(V& v) { v("isTrigger", isTrigger)("rollingFriction", rollingFriction); }

    // The body this collider moves with, while it is in the physics world.
    Rigidbody* attachedRigidbody() const { return attached_; }
    // Whether the physics world holds a shape for it now (an empty mesh collider holds none).
    bool inPhysicsWorld() const;
    // World-space bounds of the shape as the physics world holds it; zero when not in it.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;
    ~Collider() override;

protected:
    Collider();

    // The Bullet shape for the given scale (the object's linear part without its rotation), in
    // the shape's own frame, or null for an empty collider.
    virtual std::unique_ptr<btCollisionShape> buildShape(const Basis3& scale) = 0;
    // Whether the fields the shape was built from changed since (compared at each sync).
    virtual bool parametersChanged() const = 0;
    // The shape's centre in the object's local space.
    virtual Vec3 localCenter() const { return {}; }
    // Whether the shape can be part of a compound body (meshes stay separate objects).
    virtual bool compoundable() const { return true; }
    // Asks the physics world to rebuild the shape at its next update.
    void requestRebuild();
    const btCollisionShape* builtShape() const { return shape_.get(); }
    // Hands the shape built last back to a rebuild, which may refill and return it instead of
    // allocating a new one (buildShape runs only while the collider is out of the Bullet world).
    std::unique_ptr<btCollisionShape> releaseShape();

private:
    friend class Physics;
    friend class Rigidbody;
    friend struct PhysicsAccess;

    Physics* physics_ = nullptr;        // the physics world this collider is registered with
    Rigidbody* attached_ = nullptr;     // the body it belongs to, if any
    int childIndex_ = -1;               // its index in the body's compound shape, or -1
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // its own Bullet object when not in a compound
    ObjectPose pose_;                   // the object's pose the physics world holds
    Mat4 matrix_;                       // the world matrix that pose came from (a cheap change test)
    std::uint32_t moves_ = 0;           // the transform's move count when matrix_ was read
    Vec3 shapeOffset_;                  // the shape's centre from the object's origin (scaled, unrotated)
    Transform* parent_ = nullptr;       // the object's parent when it was placed
    int layer_ = -1;
    bool trigger_ = false;
    bool pending_ = false;              // waiting to be (re)placed in the physics world
    bool warnedPose_ = false;
    // On its body's own object: the body's scale and its own when a sync last found them alike,
    // so that the next syncs compare them again only once one of them has changed.
    bool scalesAlike_ = false;
    Basis3 bodyScaleAlike_, ownScaleAlike_;
};

}  // namespace eng
