#pragma once
// Full-screen flashes; nothing yet.
#include "engine/core/Behaviour.h"

class screen_effects : public eng::Behaviour {
public:
};
