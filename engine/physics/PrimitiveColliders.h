/*
 * Declares the authored parameters of the primitive colliders beside a private copy of those the
 * current shape was built from. Parameters are plain public members with no setters, so an edit is
 * noticed only when parametersChanged compares the two sets; buildShape brings them level again.
 */
#pragma once
// The primitive colliders: box, sphere and capsule, each with a centre in the object's space.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec3 center;
    Vec3 size{1, 1, 1};

    template <class V> void fields(V& v) { Collider::fields(v); v("center", center)("size", size); }

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Basis3& scale) override;
    bool parametersChanged() const override { return center != builtCenter_ || size != builtSize_; }
    // Gives the authored centre, which can be newer than builtCenter_ until the next buildShape.
    Vec3 localCenter() const override { return center; }

private:
    Vec3 builtCenter_, builtSize_;
};

class SphereCollider : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;

    template <class V> void fields(V& v) { Collider::fields(v); v("center", center)("radius", radius); }

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Basis3& scale) override;
    bool parametersChanged() const override { return center != builtCenter_ || radius != builtRadius_; }
    Vec3 localCenter() const override { return center; }

private:
    Vec3 builtCenter_;
    // No authored default is negative, so -1 makes parametersChanged true before the first
    // buildShape.
    float builtRadius_ = -1;
};

// The capsule's axis in the object's space; content writes 0/1/2 or "x"/"y"/"z".
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
template <class E> struct EnumNames;
template <> struct EnumNames<CapsuleDirection> {
    // The order follows the enumerator values, so index 2 is "z" for CapsuleDirection::Z;
    // reordering either one alone would break the match.
    static std::vector<std::string> names() { return {"x", "y", "z"}; }
};

class CapsuleCollider : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    CapsuleDirection direction = CapsuleDirection::Y;

    template <class V> void fields(V& v) {
        Collider::fields(v);
        v("center", center)("radius", radius)("height", height)("direction", direction);
    }

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Basis3& scale) override;
    bool parametersChanged() const override {
        return center != builtCenter_ || radius != builtRadius_ || height != builtHeight_ || direction != builtDirection_;
    }
    Vec3 localCenter() const override { return center; }

private:
    Vec3 builtCenter_;
    float builtRadius_ = -1, builtHeight_ = -1;
    // Starts equal to the default direction, so before the first build it is the -1 radius and
    // height above that mark the capsule as changed.
    CapsuleDirection builtDirection_ = CapsuleDirection::Y;
};

}  // namespace eng
