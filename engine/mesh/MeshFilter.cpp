#include "engine/mesh/MeshFilter.h"

#include "engine/content/Registration.h"

namespace eng {

ENG_KIND(MeshFilter)

const MeshPtr& MeshFilter::sharedMesh() {
    // Built on first use from the description; an empty description builds nothing yet (code
    // that adds the component fills the description in afterwards).
    if (!mesh_ && !meshSet_) mesh_ = sharedMeshFor(meshDesc);
    return mesh_;
}

void MeshFilter::setSharedMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    meshSet_ = true;
    own_ = false;
}

const MeshPtr& MeshFilter::mesh() {
    sharedMesh();
    if (!own_ && mesh_) {
        mesh_ = std::make_shared<Mesh>(*mesh_);
        own_ = true;
    }
    return mesh_;
}

}  // namespace eng
