/*
 * Keeps a body's settings in plain members and passes them on to a Bullet body while one exists.
 * onEnable hands the object to the world's Physics system; onDisable and the destructor take it
 * out again. Most setters refuse non-finite input, store the value, then update the live body, so
 * settings made outside the physics world are kept. Velocity and pose are read from Bullet when
 * there is a body, otherwise from the members and the transform. Kinematic moves are only recorded
 * here as targets.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Physics.h"

namespace eng {

// Room for a body's usual colliders, taken when the object is made (at a load, for a pool's
// copies): a pooled body entering the world for the first time mid-ride then grows no list.
constexpr std::size_t kReservedColliders = 8;

Rigidbody::Rigidbody() {
    compoundChildren_.reserve(kReservedColliders);
    colliders_.reserve(kReservedColliders);
}

// The physics system was given a raw pointer to this object in onEnable, so it must let go before
// the memory does.
Rigidbody::~Rigidbody() {
    if (physics_) physics_->removeBody(this);
}

void Rigidbody::onEnable() {
    if (World* w = world()) w->system<Physics>().addBody(this);
}

void Rigidbody::onDisable() {
    if (physics_) physics_->removeBody(this);
}

void Rigidbody::warnBadValue(const char* what) {
    // One flag serves every setting: after a bad mass has been logged, a later bad velocity on the
    // same body is dropped silently.
    if (warned_) return;
    warned_ = true;
    Log::warning(std::string("physics: a non-finite ") + what + " on " + (gameObject() ? gameObject()->name : "?") +
                 "'s rigid body is ignored");
}

// ---- settings ------------------------------------------------------------------------------

void Rigidbody::setMass(float kg) {
    if (!std::isfinite(kg)) return warnBadValue("mass");
    mass_ = kg;
    if (body_ && !isKinematic_) physics_->updateMass(this);
}

void Rigidbody::setDrag(float d) {
    if (!std::isfinite(d)) return warnBadValue("drag");
    drag_ = d;
    if (body_) physics_->applyBodyState(this);
}

void Rigidbody::setAngularDrag(float d) {
    if (!std::isfinite(d)) return warnBadValue("angular drag");
    angularDrag_ = d;
    if (body_) physics_->applyBodyState(this);
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (body_) {
        physics_->applyBodyState(this);
        // Bullet does not integrate a sleeping body, so without this a resting one would hang in
        // place after gravity is switched on.
        body_->activate();
    }
}

void Rigidbody::setKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    // Targets still waiting from movePosition or moveRotation are dropped, so they cannot take
    // effect after the mode has changed.
    hasMovePosition_ = hasMoveRotation_ = false;
    if (body_) physics_->rebuildBody(this);
}

void Rigidbody::setConstraints(int c) {
    constraints_ = c;
    if (body_) physics_->applyBodyState(this);
}

void Rigidbody::setMaxAngularVelocity(float w) {
    if (!std::isfinite(w)) return warnBadValue("maximum angular velocity");
    // A negative limit becomes 0, with which setAngularVelocity reduces any request to no spin.
    maxAngularVelocity_ = w < 0 ? 0 : w;
}

// ---- velocities ----------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return body_ ? bt::vec(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vec3 v) {
    if (!isFinite(v)) return warnBadValue("velocity");
    velocity_ = v;
    if (dynamicInWorld()) {
        body_->setLinearVelocity(bt::vec(v));
        // Only a non-zero velocity wakes the body; setting zero on a sleeping one leaves it
        // asleep.
        if (v != Vec3{}) body_->activate();
    }
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? bt::vec(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!isFinite(w)) return warnBadValue("angular velocity");
    // Scales the length and keeps the axis: with a limit of 7, (0, 14, 0) becomes (0, 7, 0).
    w = Vec3::clampMagnitude(w, maxAngularVelocity_);
    angularVelocity_ = w;
    if (dynamicInWorld()) {
        body_->setAngularVelocity(bt::vec(w));
        if (w != Vec3{}) body_->activate();
    }
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    // Linear velocity plus spin cross offset: a spin of (0, 2, 0) at offset (1, 0, 0) adds (0, 0,
    // -2).
    if (!body_) return velocity_ + Vec3::cross(angularVelocity_, worldPoint - position());
    return bt::vec(body_->getVelocityInLocalPoint(bt::vec(worldPoint) - body_->getCenterOfMassPosition()));
}

// ---- forces --------------------------------------------------------------------------------

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    if (!dynamicInWorld()) return;
    if (!isFinite(f)) return warnBadValue("force");
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(bt::vec(f)); break;
        // Multiplying by mass cancels Bullet's division by it: 3 on a 2 kg body applies 6 N and
        // yields 3 m/s².
        case ForceMode::Acceleration: body_->applyCentralForce(bt::vec(f * mass_)); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(bt::vec(f)); break;
        case ForceMode::VelocityChange:
            // Setting a velocity directly skips the linear factor that Bullet's force and impulse
            // calls apply, so it is multiplied in here; an axis with factor 0 gains no speed.
            body_->setLinearVelocity(body_->getLinearVelocity() + bt::vec(f) * body_->getLinearFactor());
            break;
    }
    body_->activate();
}

void Rigidbody::addRelativeForce(Vec3 localForce, ForceMode mode) { addForce(rotation() * localForce, mode); }

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 worldPosition, ForceMode mode) {
    if (!dynamicInWorld()) return;
    if (!isFinite(f) || !isFinite(worldPosition)) return warnBadValue("force");
    btVector3 rel = bt::vec(worldPosition) - body_->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body_->applyForce(bt::vec(f), rel); break;
        case ForceMode::Acceleration: body_->applyForce(bt::vec(f * mass_), rel); break;
        case ForceMode::Impulse: body_->applyImpulse(bt::vec(f), rel); break;
        // The impulse changes the centre's velocity by f whatever the mass, while the spin it adds
        // still depends on the inertia.
        case ForceMode::VelocityChange: body_->applyImpulse(bt::vec(f * mass_), rel); break;
    }
    body_->activate();
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    if (!dynamicInWorld()) return;
    if (!isFinite(t)) return warnBadValue("torque");
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(bt::vec(t)); break;
        case ForceMode::Acceleration: {
            // torque = I a, with the world inertia the inverse of Bullet's inverse tensor
            const btMatrix3x3& inv = body_->getInvInertiaTensorWorld();
            // A body with zero inverse inertia about some axis has a singular tensor that cannot
            // be inverted, so it gets no torque in this mode.
            if (inv.determinant() != 0) body_->applyTorque(inv.inverse() * bt::vec(t));
            break;
        }
        case ForceMode::Impulse: body_->applyTorqueImpulse(bt::vec(t)); break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + bt::vec(t) * body_->getAngularFactor());
            break;
    }
    body_->activate();
}

void Rigidbody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (!dynamicInWorld()) return;
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) || !isFinite(position))
        return warnBadValue("explosion");
    Vec3 center = bt::vec(body_->getCenterOfMassPosition());
    // Only the direction uses the lowered centre; the radius test and falloff measure from the
    // given position.
    Vec3 away = center - (position - Vec3{0, upwardsModifier, 0});
    float distance = away.length();
    if (radius > 0 && Vec3::distance(center, position) > radius) return;
    // With radius 10 and the body 4 away, the falloff is 0.6, so a force of 500 pushes with 300.
    float falloff = radius > 0 ? 1.0f - std::min(1.0f, Vec3::distance(center, position) / radius) : 1.0f;
    // A body right at the lowered centre has no direction to be pushed in, so up is used instead
    // of dividing by nearly zero.
    Vec3 dir = distance > 1e-6f ? away / distance : Vec3::up();
    addForce(dir * (force * falloff), mode);
}

// ---- sleep ---------------------------------------------------------------------------------

bool Rigidbody::isSleeping() const { return dynamicInWorld() && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() {
    if (dynamicInWorld()) body_->activate(true);
}

void Rigidbody::sleep() {
    if (!dynamicInWorld()) return;
    // Velocities are cleared first, so the body does not resume its old motion when something
    // wakes it.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

// ---- pose ----------------------------------------------------------------------------------

Vec3 Rigidbody::position() const {
    if (body_) return bt::vec(body_->getWorldTransform().getOrigin());
    return transform() ? transform()->position() : Vec3{};
}

Quat Rigidbody::rotation() const {
    if (body_) return bt::quat(body_->getWorldTransform().getRotation());
    return transform() ? transform()->rotation() : Quat{};
}

void Rigidbody::setPosition(Vec3 p) {
    if (!isFinite(p)) return warnBadValue("position");
    Transform* t = transform();
    t->setPosition(p);
    if (!body_) return;
    // A teleport cancels a waiting movePosition target, which could otherwise carry a kinematic
    // body off again; a waiting rotation target is kept.
    hasMovePosition_ = false;
    physics_->teleportBody(this, t->position(), rotation());
    pose_.position = t->position();
    pose_.rotation = rotation();
}

void Rigidbody::setRotation(Quat q) {
    if (!isFinite(q)) return warnBadValue("rotation");
    Transform* t = transform();
    t->setRotation(q);
    if (!body_) return;
    hasMoveRotation_ = false;
    physics_->teleportBody(this, position(), t->rotation());
    pose_.position = position();
    pose_.rotation = t->rotation();
}

void Rigidbody::movePosition(Vec3 p) {
    if (!isFinite(p)) return warnBadValue("position");
    // Without a body, or with a dynamic one, the move happens at once as a teleport. Otherwise the
    // target is stored, and a second call before it is used replaces the first.
    if (!body_ || !isKinematic_) return setPosition(p);
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::moveRotation(Quat q) {
    if (!isFinite(q)) return warnBadValue("rotation");
    if (!body_ || !isKinematic_) return setRotation(q);
    // Normalised here because the stored target bypasses setRotation and its transform.
    moveRotation_ = q.normalized();
    hasMoveRotation_ = true;
}

}  // namespace eng

ENG_KIND(eng::Rigidbody)
