#pragma once
// A cut-scene of a place; for now only whether it plays over a blurred still of the game view.
#include "engine/core/Behaviour.h"

class place_cutscene : public eng::Behaviour {
public:
    bool blur_background = false;

    template <class V> void fields(V& v) { v("blur_background", blur_background); }
};
