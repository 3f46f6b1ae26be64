#pragma once
// The light spot that marks the tunnel's far end.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

class tonnel_spot_controller : public eng::Behaviour {
public:
    eng::Vec3 spot_pos;

    template <class V> void fields(V& v) { v("spot_pos", spot_pos); }

    // Shows the spot at the end of the tunnel part just laid.
    void set_pos();
    // Hides the spot 5 past the exit and lets the weather return.
    void update() override;
    // Moves the spot back with the world-origin reset.
    void xpos_off();
};
