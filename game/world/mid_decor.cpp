/*
 * Builds the drawn and collision meshes on first request and keeps them for later calls.
 */
#include "game/world/mid_decor.h"

#include "engine/content/Registration.h"

const eng::MeshPtr& mid_decor::mesh() {
    if (!mesh_) mesh_ = eng::sharedMeshFor(MESH);
    return mesh_;
}

const eng::MeshPtr& mid_decor::coll() {
    if (!coll_) coll_ = eng::sharedMeshFor(COLL);
    return coll_;
}

ENG_KIND(mid_decor)
