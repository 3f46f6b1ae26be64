#pragma once
// Touch input of the hero's bike; nothing yet.
#include "engine/core/Behaviour.h"

class hero_control : public eng::Behaviour {
public:
};
