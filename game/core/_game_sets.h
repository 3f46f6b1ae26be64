#pragma once
// Game settings (sound, music, shadows, detail); for now the touch-pressure switch.
#include "engine/core/Behaviour.h"

class _game_sets : public eng::Behaviour {
public:
    bool use_3d_touch = false;  // the touch pressure gives the button strength
    template <class V> void fields(V& v) { v("use_3d_touch", use_3d_touch); }
};
