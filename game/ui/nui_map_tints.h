#pragma once
// The tints of the map models, bound in the scene: a link between two map pieces takes the
// reddest tint of the pieces it joins, brightened; a road on the map takes one colour, or a side
// colour on one of its two halves. The tints live in the materials' "_TintColor".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace eng {
class MeshRenderer;
class SkinnedMeshRenderer;
}

class nui_link_map : public eng::Behaviour {
public:
    eng::Ref<eng::MeshRenderer> MR;                       // the link
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> SMRS;  // the pieces it joins

    template <class V> void fields(V& v) { v("MR", MR)("SMRS", SMRS); }
    template <class M> static void methods(M& m) { m("update_color", &nui_link_map::update_color); }

    void update_color();
};

class nui_road_map : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> SMR;  // the road's halves

    template <class V> void fields(V& v) { v("SMR", SMR); }

    // Every half in one colour.
    void set_color(eng::Color c);
    // Half `side` (0 or 1) in the side colour, the other half in `c`.
    void set_color(eng::Color side_color, eng::Color c, int side);
};
