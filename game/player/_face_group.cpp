/*
 * Finds meshes by name through a linear search and builds them on demand into a cache whose
 * indices match the descriptions.
 */
#include "game/player/_face_group.h"

#include "engine/content/Registration.h"

const eng::MeshPtr& _face_group::built(size_t i) {
    // A changed number of descriptions drops the whole cache, since its indices may no longer fit.
    if (built_.size() != meshs.size()) built_.assign(meshs.size(), nullptr);
    if (!built_[i]) built_[i] = eng::sharedMeshFor(meshs[i]);
    return built_[i];
}

const eng::MeshPtr& _face_group::find(const std::string& name) {
    static const eng::MeshPtr none;
    for (size_t i = 0; i < meshs.size(); ++i)
        if (meshs[i].name == name) return built(i);
    return none;
}

void _face_group::build_all() {
    for (size_t i = 0; i < meshs.size(); ++i) built(i);
}

ENG_KIND(_face_group)
