#pragma once
// A cut-scene script of a place (a data asset found by name); for now only whether it plays over
// a blurred still of the game view (its steps come with the cut-scene player).
#include "engine/core/Asset.h"

class place_cutscene : public eng::Asset {
public:
    bool blur_background = true;

    template <class V> void fields(V& v) { v("blur_background", blur_background); }
};
