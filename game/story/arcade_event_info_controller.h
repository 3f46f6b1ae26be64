#pragma once
// Delayed challenge messages; for now only the reset the ride reset makes.
#include "engine/core/Behaviour.h"

class arcade_event_info_controller : public eng::Behaviour {
public:
    void ManualReset() {}
};
