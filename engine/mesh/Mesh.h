#pragma once
// Triangle meshes: the shared data of renderers, colliders and skinning.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

namespace eng {

struct Bounds {
    Vec3 center;
    Vec3 extents;
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const {
        Vec3 d = p - center;
        return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y && std::fabs(d.z) <= extents.z;
    }
    void encapsulate(Vec3 p) {
        Vec3 lo = Vec3::min(min(), p), hi = Vec3::max(max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
};

// Up to four bones per vertex.
struct BoneWeight {
    std::array<int, 4> index{0, 0, 0, 0};
    std::array<float, 4> weight{0, 0, 0, 0};
};

class Mesh {
public:
    std::string name;  // from the description; what code finds a mesh by
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> triangles;  // three indices per triangle, clockwise seen from the front
    std::vector<BoneWeight> boneWeights;
    std::vector<Mat4> bindPoses;           // per bone: world-to-bone at bind time (mesh space)

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return triangles.size() / 3; }
    bool empty() const { return positions.empty() || triangles.size() < 3; }

    const Bounds& bounds() const { return bounds_; }
    void recalculateBounds();
    // Smooth normals from the triangles (area weighted).
    void recalculateNormals();
    // Bumped on every change so renderers and colliders know to rebuild what they made from it.
    std::uint64_t version() const { return version_; }
    void markChanged() { ++version_; }
    void clear();

private:
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
