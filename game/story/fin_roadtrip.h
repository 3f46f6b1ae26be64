#pragma once
// The finish screen; for now the two values the finish view of the camera reads (`appear`, set
// while the screen shows, and `side`, the side the view swings to) and the reset of its lines.
#include "engine/core/Behaviour.h"

class fin_roadtrip : public eng::Behaviour {
public:
    bool appear = false;
    float side = 0;
    template <class V> void fields(V& v) { v("appear", appear)("side", side); }
    // Empties the statistics lines (the lines come with the finish screen).
    void reset_statlines() {}
};
