/*
 * Ties a collider's lifetime to its registration with Physics: enabling adds it, disabling or
 * destroying it removes it. Physics sets physics_ on adding and clears it on removal, so the
 * destructor does nothing after a disable. The shape and its placement come later, when Physics
 * places the collider.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsAccess.h"

namespace eng {

Collider::Collider() = default;

void Collider::onEnable() {
    if (World* w = world()) w->system<Physics>().addCollider(this);
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(this);
}

Collider::~Collider() {
    // The world may be gone already (it unregisters everything first) or never have existed.
    if (physics_) physics_->removeCollider(this);
}

void Collider::requestRebuild() {
    // A queued collider is built from its current fields when placed, so further requests add
    // nothing.
    if (!physics_ || pending_) return;
    physics_->rebuildLater(this);
}

std::unique_ptr<btCollisionShape> Collider::releaseShape() { return std::move(shape_); }

bool Collider::inPhysicsWorld() const { return physics_ && (object_ || childIndex_ >= 0); }

Bounds Collider::bounds() const {
    Bounds b;
    if (!inPhysicsWorld() || !shape_) return b;
    btVector3 lo, hi;
    shape_->getAabb(PhysicsAccess::shapeFrame(this), lo, hi);
    b.center = bt::vec((lo + hi) * 0.5f);
    b.extents = bt::vec((hi - lo) * 0.5f);
    return b;
}

}  // namespace eng
