#pragma once
// The one wreck of exploded enemy bikes; nothing yet.
#include "engine/core/Behaviour.h"

class broken_bike : public eng::Behaviour {
public:
};
