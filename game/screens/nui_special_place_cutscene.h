#pragma once
// The cut-scene player; for now only the coded best bottle-shooter score.
#include "engine/core/Behaviour.h"

class nui_special_place_cutscene : public eng::Behaviour {
public:
    float bs_best_score = 0;

    template <class V> void fields(V& v) { v("bs_best_score", bs_best_score); }
};
