#pragma once
// The turn-lights effect shared by the traffic cars; nothing yet.
#include <string>

#include "engine/core/Behaviour.h"

class car_turn_lights : public eng::Behaviour {
public:

};
