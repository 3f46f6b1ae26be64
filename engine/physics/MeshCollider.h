#pragma once
// A triangle mesh collider. Code gives it its mesh (content cannot name one); a null or empty mesh
// makes an empty collider that nothing hits. The BVH is rebuilt when the mesh is set again or its
// version() changes (checked at each sync). Triangles collide from both sides. A mesh collider is
// always its own Bullet object, even under a Rigidbody: it follows its transform and does not
// push dynamic bodies it belongs to (Bullet has no dynamic triangle meshes).
#include <cstdint>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const MeshPtr& mesh() const { return mesh_; }
    // Sets (or clears, with null) the mesh; the rebuild happens at the physics world's next
    // update, so clearing then setting costs one build.
    void setMesh(MeshPtr mesh);

    template <class V> void fields(V& v) { Collider::fields(v); }

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Basis3& scale) override;
    bool parametersChanged() const override;
    bool compoundable() const override { return false; }

private:
    MeshPtr mesh_;
    // The scaled vertices and kept triangles of the last build, reused by the next one.
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
    const Mesh* builtMesh_ = nullptr;
    std::uint64_t builtVersion_ = 0;
    bool warnedBadData_ = false;
};

}  // namespace eng
