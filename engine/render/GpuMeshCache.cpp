/*
 * Uploads meshes to the GPU on demand and reuses the buffers until a mesh's version changes. get()
 * finds an entry by the mesh's address, checks through the weak owner that it is still the same
 * mesh, and calls upload() when needed. sweep() frees the entries of meshes that are gone. All
 * entries belong to the one GL context noted in generation_, and upload() works in scratch
 * members, so uploads must not overlap.
 */
#include "engine/render/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/platform/GraphicsContext.h"

namespace eng {

using Vertex = GpuVertex;
// Position 12 bytes, normal 12, colour 4 and uv 8 make 36, so there is no padding.
static_assert(sizeof(Vertex) == 36);

// The layout is recorded in the bound vertex array and refers to the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound before the call.
void bindGpuVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so the shader sees 255 as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
}

GpuMeshCache::~GpuMeshCache() {
    for (auto& [k, g] : entries_) release(g);
}

void GpuMeshCache::release(GpuMesh& g) {
    if (GraphicsContext::owns(generation_)) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ibo) glDeleteBuffers(1, &g.ibo);
    }
    // Zeroed even when nothing was deleted, so that a later upload makes new names.
    g.vao = g.vbo = g.ibo = 0;
}

void GpuMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            // erase() returns the next entry; stepping on from the erased iterator would be
            // invalid.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

const GpuMesh* GpuMeshCache::get(const MeshPtr& mesh) {
    if (!mesh || mesh->empty() || !GraphicsContext::available()) return nullptr;
    if (!GraphicsContext::owns(generation_)) {
        // A new context: the old GPU names mean nothing any more.
        entries_.clear();
        generation_ = GraphicsContext::generation();
    }
    auto it = entries_.find(mesh.get());
    if (it != entries_.end() && it->second.owner.lock() != mesh) {
        // Another mesh now lives at the address of one that is gone.
        release(it->second);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        GpuMesh g;
        g.owner = mesh;
        it = entries_.emplace(mesh.get(), g).first;
    }
    GpuMesh& g = it->second;
    // The vao test forces the first upload even when the version numbers happen to match.
    if (g.version != mesh->version() || !g.vao) upload(g, *mesh);
    // A mesh without usable triangles gives null, but its entry stays, so it is not uploaded again
    // on each call. The pointer refers into entries_ and must not be kept across sweep() or a
    // context change.
    return g.indexCount > 0 ? &g : nullptr;
}

void GpuMeshCache::upload(GpuMesh& g, const Mesh& m) {
    const size_t n = m.positions.size();
    // Normals the mesh lacks are worked out from its triangles.
    const std::vector<Vec3>* normals = &m.normals;
    // A partial set of normals is replaced as a whole. The work is done on a scratch copy because
    // the mesh itself is const.
    if (m.normals.size() != n) {
        normalsScratch_.positions = m.positions;
        normalsScratch_.triangles = m.triangles;
        normalsScratch_.recalculateNormals();
        normals = &normalsScratch_.normals;
    }
    std::vector<Vertex>& verts = vertices_;
    verts.resize(n);
    // Needs at least one vertex to start the bounds from.
    Vec3 lo = m.positions[0], hi = m.positions[0];
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = m.positions[i];
        lo = Vec3::min(lo, p);
        hi = Vec3::max(hi, p);
        Vertex& v = verts[i];
        v.px = p.x; v.py = p.y; v.pz = p.z;
        const Vec3& nn = (*normals)[i];
        v.nx = nn.x; v.ny = nn.y; v.nz = nn.z;
        // Uv and colour lists may be shorter than the positions; the rest is filled with 0 and
        // white.
        if (i < m.uvs.size()) { v.u = m.uvs[i].x; v.v = m.uvs[i].y; } else { v.u = v.v = 0; }
        Color32 c = i < m.colors.size() ? m.colors[i].to32() : Color32{255, 255, 255, 255};
        v.r = c.r; v.g = c.g; v.b = c.b; v.a = c.a;
    }
    // Triangles with an index past the vertices are left out rather than read out of bounds.
    std::vector<std::uint32_t>& idx = indices_;
    idx.clear();
    // An incomplete last triple is ignored: 7 indices give 2 triangles.
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        std::uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        idx.push_back(a);
        idx.push_back(b);
        idx.push_back(c);
    }
    // The centre is the middle of the bounding box and the radius reaches the farthest vertex:
    // points at x = 0 and x = 2 give centre 1 and radius 1. Vertices that no triangle uses count
    // too.
    g.center = (lo + hi) * 0.5f;
    g.radius = 0.0f;
    for (const Vec3& p : m.positions) g.radius = std::fmax(g.radius, (p - g.center).length());

    // Names are made once; a later upload only replaces the contents, whose size may differ.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
    // The vertex array remembers its index buffer, so this must be bound while the vao is, and
    // left bound until the vao is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
    bindGpuVertexLayout();
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(idx.size());
    // From now on get() skips the upload until the mesh reports another version; an edit that
    // leaves the version alone does not reach the GPU.
    g.version = m.version();
}

}  // namespace eng
