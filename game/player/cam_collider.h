#pragma once
// The camera collider; for now only the snap of its distances.
#include "engine/core/Behaviour.h"

class cam_collider : public eng::Behaviour {
public:
    void reset_floats() {}
};
