#include "engine/mesh/SkinnedMeshRenderer.h"

#include "engine/content/Registration.h"
#include "engine/core/Transform.h"

namespace eng {

ENG_KIND(SkinnedMeshRenderer)

const MeshPtr& SkinnedMeshRenderer::sharedMesh() {
    // Built on first use from the description; an empty description builds nothing yet (code
    // that adds the component fills the description in afterwards).
    if (!mesh_ && !meshSet_) mesh_ = sharedMeshFor(meshDesc);
    return mesh_;
}

void SkinnedMeshRenderer::setSharedMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    meshSet_ = true;
}

void SkinnedMeshRenderer::bakeMesh(Mesh& out) {
    const MeshPtr& src = sharedMesh();
    if (!src || src->positions.empty()) {
        out.clear();
        return;
    }
    const Transform* self = transform();
    const Mat4 toLocal = self ? self->worldToLocalMatrix() : Mat4::identity();
    // The bones' matrices of one bake, in one buffer a thread shares between all renderers:
    // every road part bakes its theme's few renderers in turn, and a buffer per renderer would
    // take its room anew on each theme's first bake.
    thread_local std::vector<SkinBone> skin;
    skin.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* bone = bones[i].get();
        SkinBone& s = skin[i];
        s.usable = bone && i < src->bindPoses.size();
        if (s.usable) s.matrix = toLocal * bone->localToWorldMatrix() * src->bindPoses[i];
    }
    skinMesh(*src, skin, out);
}

MeshPtr SkinnedMeshRenderer::bakeMesh() {
    auto out = std::make_shared<Mesh>();
    bakeMesh(*out);
    return out;
}

}  // namespace eng
