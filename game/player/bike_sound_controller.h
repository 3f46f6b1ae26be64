#pragma once
// The engine sound of a bike; for now its two calls (the engine loop comes with the audio).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class bike;

class bike_sound_controller : public eng::Behaviour {
public:
    eng::Ref<bike> BIKE;
    template <class V> void fields(V& v) { v("BIKE", BIKE); }
    void reset() {}
    // Two-dimensional for the hero's bike, three-dimensional for the others.
    void check_spatialBlend() {}
};
