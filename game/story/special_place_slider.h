#pragma once
// The place event menu; nothing yet.
#include "engine/core/Behaviour.h"

class special_place_slider : public eng::Behaviour {
public:
};
