#pragma once
// The skinned template road part of a theme: its bones are laid along the course, then the
// deformed mesh is baked into one of the builder's road parts.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/mesh/SkinnedMeshRenderer.h"

class proto_road_prt : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Transform>> points;  // the bones, in order along the part
    eng::Ref<eng::SkinnedMeshRenderer> mesh_MR;   // drawn mesh
    eng::Ref<eng::SkinnedMeshRenderer> phus_MR;   // collision mesh; may be mesh_MR
    eng::Ref<eng::Transform> T;

    template <class V> void fields(V& v) { v("points", points)("mesh_MR", mesh_MR)("phus_MR", phus_MR)("T", T); }

    // Takes T (when unset) and the bind poses from the template as authored.
    void awake() override;
    // Mirrors the template across the road's centre line, or undoes it.
    void set_flip(bool FLIP);
};
