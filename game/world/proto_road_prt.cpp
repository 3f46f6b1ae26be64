#include "game/world/proto_road_prt.h"

#include "engine/content/Registration.h"
#include "engine/mesh/SkinnedMeshRenderer.h"

namespace {

// The rest pose of a template is its bones as authored: the bind poses are taken from them, so
// the bones may carry any authored rotation (see set_flip).
void bind_to_bones(eng::SkinnedMeshRenderer* smr) {
    if (!smr || !smr->sharedMesh()) return;
    auto mesh = std::make_shared<eng::Mesh>(*smr->sharedMesh());
    const eng::Mat4 toWorld = smr->transform()->localToWorldMatrix();
    mesh->bindPoses.resize(smr->bones.size());
    for (size_t i = 0; i < smr->bones.size(); ++i)
        if (eng::Transform* b = smr->bones[i].get()) mesh->bindPoses[i] = b->worldToLocalMatrix() * toWorld;
    mesh->markChanged();
    smr->setSharedMesh(mesh);
}

}  // namespace

void proto_road_prt::awake() {
    if (!T) T = transform();
    bind_to_bones(mesh_MR.get());
    if (phus_MR && phus_MR.get() != mesh_MR.get()) bind_to_bones(phus_MR.get());
}

void proto_road_prt::set_flip(bool FLIP) {
    eng::Transform* t = T ? T.get() : transform();
    // The template turned half round and mirrored in x maps its local z to -z; each bone's y
    // (authored along the road) is mirrored back, so the laid part is the road turned half
    // round: its left side on the right, its surface still up.
    if (FLIP) {
        t->setLocalEulerAngles({0, 180, 0});
        t->setLocalScale({-1, 1, 1});
        for (auto& b : points)
            if (b) b->setLocalScale({1, -1, 1});
    } else {
        for (auto& b : points)
            if (b) b->setLocalScale({1, 1, 1});
        t->setLocalEulerAngles({0, 0, 0});
        t->setLocalScale({1, 1, 1});
    }
}

ENG_KIND(proto_road_prt)
