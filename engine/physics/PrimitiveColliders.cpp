/*
 * Builds the Bullet shapes for box, sphere and capsule colliders. Each buildShape first records
 * the authored parameters it works from, which parametersChanged compares later, then sizes the
 * shape by the absolute diagonal of the scale, so mirrored objects keep positive extents. The
 * centre is recorded but not built into the shape.
 */
#include "engine/physics/PrimitiveColliders.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/physics/BulletConvert.h"

namespace eng {

namespace {
constexpr float kDefaultMargin = 0.04f;
constexpr float kSmallest = 1e-6f;

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(const Basis3& scale) {
    builtCenter_ = center;
    builtSize_ = size;
    Vec3 half = Vec3::scale(absolute(scale.diagonal()), absolute(size)) * 0.5f;
    if (!isFinite(half)) return nullptr;
    auto box = std::make_unique<btBoxShape>(bt::vec(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    float smallest = std::min({half.x, half.y, half.z});
    // A box 0.02 thick has a half extent of 0.01 and gets a margin of 0.005 instead of 0.04.
    box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
    return box;
}

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(const Basis3& scale) {
    builtCenter_ = center;
    builtRadius_ = radius;
    Vec3 s = absolute(scale.diagonal());
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 under scale (1, 2, 3)
    // gives 1.5.
    float r = std::fabs(radius) * std::max({s.x, s.y, s.z});
    if (!std::isfinite(r) || r < kSmallest) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(const Basis3& scale) {
    builtCenter_ = center;
    builtRadius_ = radius;
    builtHeight_ = height;
    builtDirection_ = direction;
    Vec3 s = absolute(scale.diagonal());
    int axis = static_cast<int>(direction);
    if (axis < 0 || axis > 2) axis = 1;
    float along = s[axis];
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::fabs(radius) * across;
    // Bullet wants the length between the cap centres: height 2 and radius 0.5 at unit scale give
    // 1. A height below the diameter gives 0, which leaves a sphere.
    float cylinder = std::max(0.0f, std::fabs(height) * along - 2.0f * r);
    if (!std::isfinite(r) || !std::isfinite(cylinder) || r < kSmallest) return nullptr;
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace eng

ENG_KIND(eng::BoxCollider)
ENG_KIND(eng::SphereCollider)
ENG_KIND(eng::CapsuleCollider)
