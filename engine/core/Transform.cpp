/*
 * Applies world-space placement and hierarchy edits to transforms that store only local values.
 * World-space setters convert through the parent, store the local result and call markMoved, which
 * flags the subtree as stale. Getters then rebuild on demand, with refreshWorld pulling the
 * parent's matrix up to date first. Re-parenting and reordering edit either the parent's child
 * list or the object store's root list.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Bit for bit, so that -0 and 0 (which can place children differently through a product) count
// as different and a NaN written again does not.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

int Transform::siblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> rootsAsTransforms;
    if (parent_) {
        list = &parent_->children_;
    } else if (auto* store = gameObject()->store()) {
        for (GameObject* r : store->roots()) rootsAsTransforms.push_back(r->transform());
        list = &rootsAsTransforms;
    }
    // Neither a parent nor a store means there are no siblings to count.
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::setSiblingIndex(int index) {
    structureChanged();
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        // Clamped after the removal, so the index counts the other siblings only. With four
        // children, 1 << 30 becomes 3, the end of the remaining list.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else if (auto* store = gameObject()->store()) {
        store->removeRoot(gameObject());
        store->addRoot(gameObject(), index);
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which is how setParent also refuses to hang one under
// itself.
bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Takes the first child of each name and never backtracks: if two children are called "a" and only
// the second holds "b", "a/b" gives null. An empty path returns this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name == head) { next = c; break; }
        t = next;
    }
    return const_cast<Transform*>(t);
}

std::string Transform::path() const {
    std::string p = gameObject()->name;
    for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name + "/" + p;
    return p;
}

const Mat4& Transform::refreshWorld() const {
    // A stale parent refreshes itself inside worldMatrix, so a current transform never sits under
    // a stale one. markMoved relies on that when it stops at marked transforms.
    world_ = parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
    worldDirty_ = false;
    inverseDirty_ = true;
    return world_;
}

const Mat4& Transform::worldInverse() const {
    // Read before the flag is tested, since a refresh here is what sets inverseDirty_.
    const Mat4& w = worldMatrix();
    if (inverseDirty_) {
        worldInverse_ = w.inverse();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

void Transform::setPosition(Vec3 p) {
    // The inverse undoes the parent's scale too: under an unrotated parent at x = 10 with scale 2,
    // world x = 14 is stored as 2.
    const Vec3 local = parent_ ? parent_->worldInverse().multiplyPoint3x4(p) : p;
    if (sameBits(local, localPosition_)) return;  // placed where it is: no move
    localPosition_ = local;
    markMoved();
}

Quat Transform::rotation() const {
    if (rotationKept_) return worldRotation_;
    Quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    // A transform whose matrix is current has everything above it current too; one of them
    // turning marks this one moved. Pools and roots that hold still are read so each frame.
    if (!worldDirty_) {
        worldRotation_ = q;
        rotationKept_ = true;
    }
    return q;
}

void Transform::setRotation(Quat q) {
    if (parent_) {
        // Under parents that do not turn (pools, roots) the inverse is {-0, -0, -0, 1}: what the
        // divisions would give for the identity, without them.
        const Quat above = parent_->rotation();
        const bool unturned = std::bit_cast<std::array<std::uint32_t, 4>>(above) ==
                              std::bit_cast<std::array<std::uint32_t, 4>>(Quat::identity());
        q = (unturned ? Quat{-0.0f, -0.0f, -0.0f, 1.0f} : above.inverse()) * q;
    }
    q = q.normalized();
    if (sameBits(q, localRotation_)) return;  // turned as it is: no move
    localRotation_ = q;
    markMoved();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplied axis by axis with rotations ignored, so skew from a turned, unevenly scaled
    // parent does not show.
    for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::scale(s, t->localScale_);
    return s;
}

void Transform::setForward(Vec3 f) {
    if (Quat::canLookAlong(f)) setRotation(Quat::lookRotationAccepted(f));
}

void Transform::translate(Vec3 d, bool worldSpace) {
    if (worldSpace) setPosition(position() + d);
    else setPosition(position() + rotation() * d);
}

void Transform::rotate(Vec3 e, bool worldSpace) {
    Quat r = Quat::euler(e);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace) setRotation(r * rotation());
    else setLocalRotation(localRotation_ * r);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat r = Quat::angleAxis(degrees, axis);
    // Swings the offset from the pivot: half a turn about y around the origin takes (1, 0, 0) to
    // (-1, 0, 0).
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    if (!Quat::canLookAlong(dir, up)) return;
    setRotation(Quat::lookRotationAccepted(dir, up));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject* go = gameObject();
    // A parent inside our own subtree would make a cycle.
    if (newParent && newParent->isChildOf(this)) return;
    // Both objects must belong to the same store, so a copy held ready cannot be hung under a
    // world object before it is adopted.
    if (newParent && newParent->gameObject()->store() != go->store()) return;

    Vec3 wp;
    Quat wr;
    Vec3 ws;
    // Read while the old parent is still linked, because these getters walk parent_.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
    } else if (go->store()) {
        go->store()->removeRoot(go);
    }
    parent_ = newParent;
    structureChanged();
    if (parent_) parent_->children_.push_back(this);
    else if (go->store()) go->store()->addRoot(go);
    // The setters below return early when the local value comes out unchanged, so this mark is
    // what drops the matrix kept under the old parent.
    markMoved();

    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // World scale 6 under a parent of 2 becomes 3; under a parent of 0 it stays 6 instead of
        // dividing by zero.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    // Comes last because it can run activation callbacks, which then see the finished placement.
    go->hierarchyChanged();
}

}  // namespace eng
