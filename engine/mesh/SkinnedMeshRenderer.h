#pragma once
// A mesh deformed by bone transforms. The bones are any transforms (they need not be children of
// the renderer, nor of each other); bone i of the list drives the vertices weighted to bone
// index i and is placed relative to bind pose i of the mesh.
//
// Content: {"type": "SkinnedMeshRenderer",
//           "mesh": {"primitive": "strip", "length": 10, "bones": 11, "centered": true},
//           "bones": [{"ref": "road/b0"}, ...], "root_bone": {"ref": "road/b0"},
//           "materials": ["mat_road"]}
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/mesh/MeshDesc.h"
#include "engine/mesh/Skinning.h"

namespace eng {

class SkinnedMeshRenderer : public Component {
public:
    MeshDesc meshDesc;  // field "mesh"
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    // Drawing is the renderer's: it reads these slots and casts them to its material kind.
    std::vector<Asset*> materials;

    template <class V> void fields(V& v) { v("mesh", meshDesc)("bones", bones)("root_bone", rootBone)("materials", materials); }

    void awake() override { sharedMesh(); }

    // The bind-pose mesh (built from the description on first use, shared between equal
    // descriptions).
    const MeshPtr& sharedMesh();
    void setSharedMesh(MeshPtr mesh);

    // The current pose as a static mesh in this object's local space: the vertices end up where
    // the bones put them in the world, expressed relative to this transform (scale and mirroring
    // included), so drawing the result under this transform shows the pose. Works on inactive
    // objects and templates too. Missing bones (destroyed, or fewer than the mesh's bone indices)
    // are skipped; an empty or missing mesh gives an empty mesh.
    void bakeMesh(Mesh& out);
    MeshPtr bakeMesh();

private:
    MeshPtr mesh_;
    bool meshSet_ = false;  // set in code: the description no longer applies
};

}  // namespace eng
