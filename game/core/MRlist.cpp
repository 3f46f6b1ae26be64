/*
 * Puts one material on two lists of renderers, passing over empty references; mesh renderers go
 * through their shared-material setters, skinned ones have their materials vector edited directly.
 */
#include "game/core/MRlist.h"

#include "engine/content/Registration.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

template <class V> void MRlist::fields(V& v) { v("MR", MR)("SMR", SMR); }

void MRlist::set_mats(eng::Material* mat) {
    // The slot count stays: three slots get three copies of mat, none stay none.
    for (const auto& r : MR)
        if (r) r->setSharedMaterials(std::vector<eng::Material*>(r->sharedMaterials().size(), mat));
    for (const auto& r : SMR)
        if (r) r->materials.assign(r->materials.size(), mat);
}

void MRlist::set_mat(eng::Material* mat) {
    for (const auto& r : MR)
        if (r) r->setSharedMaterial(mat);
    for (const auto& r : SMR) {
        if (!r) continue;
        // An empty vector has no element 0 to assign, so the slot is created.
        if (r->materials.empty()) r->materials.push_back(mat);
        else r->materials[0] = mat;
    }
}

ENG_KIND(MRlist)
