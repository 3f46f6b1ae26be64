#pragma once
// A simulated body. Dynamic bodies move under gravity, forces and contacts and write their pose
// back to the transform after each physics step; kinematic bodies follow their transform (or
// movePosition/moveRotation) and push dynamic bodies without being pushed. The switch works both
// ways at any time. The body collides with the box, sphere and capsule colliders on its object
// and its children (up to the next Rigidbody below); its layer is its object's layer.
// Angular quantities are in radians per second. The centre of mass is the object's origin.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ObjectPose.h"

class btRigidBody;
class btCompoundShape;

namespace eng {

class Collider;
class Physics;

enum class ForceMode {
    Force,           // continuous, in newtons, over the next step
    Acceleration,    // continuous, ignoring mass
    Impulse,         // at once, in newton-seconds
    VelocityChange,  // at once, ignoring mass
};

// Axes the solver may not move or turn the body along (world axes); combine with |.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1 << 1;
constexpr int FreezePositionY = 1 << 2;
constexpr int FreezePositionZ = 1 << 3;
constexpr int FreezeRotationX = 1 << 4;
constexpr int FreezeRotationY = 1 << 5;
constexpr int FreezeRotationZ = 1 << 6;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    template <class V> void fields(V& v) {
        v("mass", mass_)("drag", drag_)("angularDrag", angularDrag_)("useGravity", useGravity_)(
            "isKinematic", isKinematic_)("velocity", velocity_)("angularVelocity", angularVelocity_)(
            "maxAngularVelocity", maxAngularVelocity_)("constraints", constraints_);
    }

    float mass() const { return mass_; }
    void setMass(float kg);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    int constraints() const { return constraints_; }
    void setConstraints(int c);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);

    // A kinematic body's velocity is the one its last move implied.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    Vec3 pointVelocity(Vec3 worldPoint) const;

    // Forces act on dynamic bodies in the physics world and wake them; others ignore them.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly to nothing at `radius` (a radius of 0
    // pushes at full strength at any distance). `upwardsModifier` lowers the explosion's centre
    // so the push lifts more. Applied at the centre of mass.
    void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    // The body's pose in the physics world (the transform's when it is not in it). Setting it
    // teleports the body and its transform.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 worldCenterOfMass() const { return position(); }
    // Kinematic bodies move there during the next step, with the velocity that implies (they
    // push what they meet); dynamic bodies are placed there.
    void movePosition(Vec3 p);
    void moveRotation(Quat q);

    bool inPhysicsWorld() const { return body_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    friend struct PhysicsAccess;

    bool dynamicInWorld() const { return body_ && !isKinematic_; }
    void warnBadValue(const char* what);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    float maxAngularVelocity_ = 7.0f;
    int constraints_ = RigidbodyConstraints::None;

    // Physics world state.
    Physics* physics_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> compoundChildren_;  // in compound child order
    std::vector<Collider*> colliders_;         // every collider attached, compound or not
    ObjectPose pose_;                          // the pose the physics world last synced or wrote
    ObjectPose current_;                       // the transform's pose at the last sync
    Mat4 matrix_;                              // and its world matrix (a cheap change test)
    std::uint32_t moves_ = 0;                  // the transform's move count when matrix_ was read
    int layer_ = -1;
    Vec3 preStepVelocity_;
    Vec3 movePosition_;
    Quat moveRotation_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool teleportNext_ = true;                 // the next kinematic sync jumps (no velocity)
    bool massDirty_ = false;
    bool warned_ = false;
};

}  // namespace eng
