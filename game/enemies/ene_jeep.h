#pragma once
// An enemy (jeep); for now only its reaction to a fall of its life count, which does nothing yet.
#include "engine/core/Behaviour.h"

class ene_jeep : public eng::Behaviour {
public:
    void set_hit_car() {}
};
