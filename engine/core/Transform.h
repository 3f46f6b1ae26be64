#pragma once
// Placement in the hierarchy. Local position, rotation and scale relative to the parent. The
// world matrix and its inverse are kept and recomputed only after this transform or one above it
// changed, so placing an object under a parent that stays put costs one matrix product.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace eng {

class Transform final : public Component {
public:
    Transform() { isTransform_ = true; }
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept. Null detaches.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return i >= 0 && i < childCount() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `more` children beyond those there now, made ahead of the re-parenting that adds
    // them (a pooled rider's parts taken in at his first entry).
    void reserveChildren(size_t more) { children_.reserve(children_.size() + more); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    Transform* root();
    bool isChildOf(const Transform* other) const;
    // A child by "a/b/c" path of names below this transform.
    Transform* find(std::string_view path) const;
    // The path of names from the topmost ancestor, "root/child/grandchild".
    std::string path() const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markMoved();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        markMoved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markMoved();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) {
        localRotation_ = Quat::euler(e);
        markMoved();
    }

    Vec3 position() const {
        return parent_ ? parent_->worldMatrix().multiplyPoint3x4(localPosition_) : localPosition_;
    }
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q) { setPosition(p); setRotation(q); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    void setForward(Vec3 f);

    Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation_, localScale_); }
    Mat4 localToWorldMatrix() const { return worldMatrix(); }
    Mat4 worldToLocalMatrix() const { return worldInverse(); }
    Vec3 transformPoint(Vec3 p) const { return worldMatrix().multiplyPoint3x4(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldInverse().multiplyPoint3x4(p); }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
    Vec3 transformVector(Vec3 v) const { return worldMatrix().multiplyVector(v); }

    void translate(Vec3 d, bool worldSpace = false);
    void rotate(Vec3 eulerDegrees, bool worldSpace = false);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    // Turns local +z toward the target with local +y toward up. A zero direction, or one
    // parallel to up, keeps the current rotation.
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    // Counts the times the world placement went stale (this transform or one above it changed
    // after the world matrix was last read). An unchanged count since a read of the world matrix
    // means the matrix is still the one read, so whoever mirrors it can skip reading it again.
    std::uint32_t moves() const { return moves_; }

private:
    friend class GameObject;
    friend class ObjectStore;
    friend class World;
    // This and everything below it: the world matrix is recomputed when next asked for. A
    // transform marked so has all of its subtree marked, so the walk stops at marked ones.
    void markMoved() {
        if (worldDirty_) return;
        worldDirty_ = true;
        rotationKept_ = false;
        ++moves_;
        for (Transform* c : children_) c->markMoved();
    }
    // The cached matrices; a caller holds them only while nothing in the chain moves.
    const Mat4& worldMatrix() const { return worldDirty_ ? refreshWorld() : world_; }
    const Mat4& worldInverse() const;
    const Mat4& refreshWorld() const;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_;
    mutable Mat4 worldInverse_;
    std::uint32_t moves_ = 0;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;  // worldInverse_ is older than world_
    // The world rotation, kept once read while the world matrix is current: nothing in the chain
    // has turned or been re-parented since, for that marks this transform moved, which drops it.
    mutable Quat worldRotation_;
    mutable bool rotationKept_ = false;
};

}  // namespace eng
