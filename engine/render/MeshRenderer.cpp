/*
 * Resolves what a renderer draws: the filter's mesh when it has one, else the mesh set by code.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/mesh/MeshFilter.h"

namespace eng {

MeshPtr MeshRenderer::mesh() {
    if (auto* filter = getComponent<MeshFilter>())
        if (const MeshPtr& m = filter->sharedMesh()) return m;
    return mesh_;
}

MeshPtr MeshRenderer::meshToDraw(Mat4& localToWorld) {
    MeshPtr m = mesh();
    // Returning here leaves localToWorld untouched, so it is meaningful only with a mesh.
    if (!m || m->empty()) return nullptr;
    localToWorld = transform()->localToWorldMatrix();
    return m;
}

}  // namespace eng

ENG_KIND(eng::MeshRenderer)
