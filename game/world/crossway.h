#pragma once
// The one crossroad piece that may be spliced into the course at a section end.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class crossway : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::GameObject> GO;
    std::vector<eng::Ref<eng::Transform>> points;  // its centre-line points, one unit apart in x
    bool points_exist = false;

    template <class V> void fields(V& v) { v("TR", TR)("GO", GO)("points", points)("points_exist", points_exist); }

    // Splices the piece into the course at the road's end.
    void build_crossway();
    // Hides the piece once the hero is 50 past it.
    void update() override;
    // Hiding the piece takes its points off the centre line.
    void onDisable() override;
};
