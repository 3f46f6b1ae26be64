#pragma once
// An enemy (jeep); nothing yet.
#include "engine/core/Behaviour.h"

class ene_jeep : public eng::Behaviour {
public:
};
