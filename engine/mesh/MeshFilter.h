#pragma once
// Holds the mesh an object draws (a renderer on the same object reads it).
//
// Content: {"type": "MeshFilter", "mesh": {"primitive": "box", "size": [1, 2, 1]}}
#include "engine/core/Component.h"
#include "engine/mesh/MeshDesc.h"

namespace eng {

class MeshFilter : public Component {
public:
    MeshDesc meshDesc;  // field "mesh"

    template <class V> void fields(V& v) { v("mesh", meshDesc); }

    void awake() override { sharedMesh(); }

    // The mesh, built from the description on first use and shared with every filter that has
    // the same description. Null for an empty description. Compare these pointers to tell meshes
    // apart.
    const MeshPtr& sharedMesh();
    void setSharedMesh(MeshPtr mesh);
    // A mesh of this filter's own: the first call copies the shared mesh, so changes to it touch
    // no other object.
    const MeshPtr& mesh();
    void setMesh(MeshPtr mesh) { setSharedMesh(std::move(mesh)); }

private:
    MeshPtr mesh_;
    bool meshSet_ = false;  // set in code: the description no longer applies
    bool own_ = false;
};

}  // namespace eng
