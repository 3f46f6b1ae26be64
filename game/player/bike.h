#pragma once
// A bike; for now only its place in the pool's list of started bikes.
#include "engine/core/Behaviour.h"

class bike : public eng::Behaviour {
public:
};
