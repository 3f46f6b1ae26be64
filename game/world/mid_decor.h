#pragma once
// A middle-decor choice: the drawn mesh and the collision mesh of the object put on the road.
#include "engine/core/Asset.h"
#include "engine/mesh/MeshDesc.h"

class mid_decor : public eng::Asset {
public:
    eng::MeshDesc MESH;
    eng::MeshDesc COLL;

    template <class V> void fields(V& v) { v("MESH", MESH)("COLL", COLL); }

    // The built meshes (shared with every user of an equal description).
    const eng::MeshPtr& mesh();
    const eng::MeshPtr& coll();

private:
    eng::MeshPtr mesh_, coll_;
};
