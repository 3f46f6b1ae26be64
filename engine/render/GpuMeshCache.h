#pragma once
// GPU copies of meshes, made on first draw and refreshed when the mesh's version changes.
// Entries whose mesh is gone are dropped by sweep().
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/mesh/Mesh.h"

namespace eng {

// The vertex layout of every drawn mesh: position, normal, uv, colour (bytes).
struct GpuVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    std::uint8_t r, g, b, a;
};
// Points attributes 0..3 of the bound vertex array at the bound GL_ARRAY_BUFFER of GpuVertex.
void bindGpuVertexLayout();

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    Vec3 center;        // bounding sphere in mesh space
    float radius = 0.0f;
    std::uint64_t version = 0;
    std::weak_ptr<Mesh> owner;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The GPU copy of a mesh, uploaded when new or changed; null for an empty mesh.
    const GpuMesh* get(const MeshPtr& mesh);
    // Frees the copies of meshes that no longer exist.
    void sweep();
    size_t size() const { return entries_.size(); }

private:
    void upload(GpuMesh& g, const Mesh& m);
    void release(GpuMesh& g);
    std::unordered_map<const Mesh*, GpuMesh> entries_;
    std::uint64_t generation_ = 0;
    // Reused by every upload, so that a mesh changed while the game runs (a road part bent
    // anew) costs no allocation once these are large enough.
    std::vector<GpuVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Mesh normalsScratch_;
};

}  // namespace eng
