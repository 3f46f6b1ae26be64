#pragma once
// Touch input of the hero's bike (hub field HERCON): each touch on the left or right half of the
// screen presses the bike's left or right button. On a desktop the mouse acts as a touch, and the
// left/right arrow keys (and A/D) press the left/right half; the HUD's jump button, held, presses
// both.
#include "engine/core/Behaviour.h"

class hero_control : public eng::Behaviour {
public:
    float middle_x = 0;
    template <class V> void fields(V& v) { v("middle_x", middle_x); }

    void start() override { update_middle_x(); }
    void update() override;
    // Half the camera's resolution width, in screen pixels.
    void update_middle_x();
};
