#pragma once
// A list of mesh and skinned-mesh renderers that get one material together (the shop shows a
// locked model with its unavailable material this way).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;
}

class MRlist : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::MeshRenderer>> MR;
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> SMR;

    template <class V> void fields(V& v);

    // Every material slot of every listed renderer becomes `mat`.
    void set_mats(eng::Material* mat);
    // The first material slot of every listed renderer becomes `mat`.
    void set_mat(eng::Material* mat);
    void get_MRS() {}
};
