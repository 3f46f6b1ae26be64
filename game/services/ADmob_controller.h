#pragma once
// The advertisement controller; nothing yet.
#include "engine/core/Behaviour.h"

class ADmob_controller : public eng::Behaviour {
public:
};
