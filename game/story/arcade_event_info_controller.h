#pragma once
// Delayed challenge messages; nothing yet.
#include "engine/core/Behaviour.h"

class arcade_event_info_controller : public eng::Behaviour {
public:
};
