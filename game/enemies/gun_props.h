#pragma once
// The properties of a gun copy (power, bullets, sounds); nothing yet.
#include "engine/core/Behaviour.h"

class gun_props : public eng::Behaviour {
public:
};
