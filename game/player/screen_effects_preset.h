#pragma once
// One screen flash: its colour and alpha over its course, how fast it runs, how it is drawn
// and on which clock.
#include "engine/animation/Gradient.h"
#include "engine/core/Asset.h"

class screen_effects_preset : public eng::Asset {
public:
    eng::Gradient color;
    float hide_speed = 1;  // phase per second: the flash lasts 1 / hide_speed s
    bool additive_mat = true;
    bool unscaled_time = true;

    template <class V> void fields(V& v) {
        v("color", color)("hide_speed", hide_speed)("additive_mat", additive_mat)("unscaled_time", unscaled_time);
    }
};
