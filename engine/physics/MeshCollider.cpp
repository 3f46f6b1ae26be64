/*
 * Turns a triangle mesh into a Bullet shape. Physics asks parametersChanged at each sync and calls
 * buildShape when it places the collider. A build records the mesh and version for the next
 * comparison, scales the vertices, filters the triangles and refills the previous shape if there
 * is one.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/TriangleMeshShape.h"

namespace eng {

struct MeshCollider::Scratch {
    std::vector<btVector3> vertices;
    std::vector<char> finite;
    std::vector<int> indices;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    requestRebuild();
}

bool MeshCollider::parametersChanged() const {
    return mesh_.get() != builtMesh_ || (mesh_ && mesh_->version() != builtVersion_);
}

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(const Basis3& scale) {
    std::unique_ptr<btCollisionShape> previous = releaseShape();
    // Recorded before the empty check, so a null or empty mesh counts as built and does not ask
    // for a rebuild at each sync.
    builtMesh_ = mesh_.get();
    builtVersion_ = mesh_ ? mesh_->version() : 0;
    if (!mesh_ || mesh_->empty()) return nullptr;
    const Mesh& m = *mesh_;

    if (!scratch_) scratch_ = std::make_unique<Scratch>();
    auto& [vertices, finite, indices] = *scratch_;
    const size_t n = m.positions.size();
    vertices.resize(n);
    finite.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vec3 v = scale * m.positions[i];
        // Tested after scaling, so an overflow in the product counts too. A bad vertex keeps its
        // slot, or the indices after it would shift.
        finite[i] = isFinite(v);
        vertices[i] = bt::vec(v);
    }
    // A mirroring scale turns the triangles inside out; keep their winding facing the same way.
    bool mirrored = Vec3::dot(scale.c0, Vec3::cross(scale.c1, scale.c2)) < 0;
    bool dropped = false;
    indices.clear();
    indices.reserve(m.triangles.size());
    // One or two leftover indices are ignored: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        std::uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        // The range tests must come first, since finite is indexed by a, b and c.
        if (a >= n || b >= n || c >= n || !finite[a] || !finite[b] || !finite[c]) {
            dropped = true;
            continue;
        }
        // A scale of (-1, 1, 1) has determinant -1, so triangle 0, 1, 2 is stored as 0, 2, 1.
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
    }
    if (dropped && !warnedBadData_) {
        warnedBadData_ = true;
        Log::warning("physics: the mesh of " + gameObject()->name +
                     "'s collider has triangles with bad indices or non-finite vertices; they are left out");
    }
    if (indices.empty()) return nullptr;
    // The previous shape is always one of ours: refilled, it keeps its storage.
    if (auto* shape = static_cast<TriangleMeshShape*>(previous.get())) {
        shape->assign(vertices, indices);
        return previous;
    }
    return std::make_unique<TriangleMeshShape>(vertices, indices);
}

}  // namespace eng

ENG_KIND(eng::MeshCollider)
