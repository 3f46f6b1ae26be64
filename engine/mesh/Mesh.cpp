#include "engine/mesh/Mesh.h"

namespace eng {

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = Vec3::min(lo, p);
        hi = Vec3::max(hi, p);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Clockwise winding seen from the front in a left-handed frame: (b - a) x (c - a) faces out.
        Vec3 n = Vec3::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = n.normalized();
    markChanged();
}

void Mesh::clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    uvs.clear();
    triangles.clear();
    boneWeights.clear();
    bindPoses.clear();
    bounds_ = {};
    markChanged();
}

}  // namespace eng
