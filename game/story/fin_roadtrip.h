#pragma once
// The finish screen; nothing yet.
#include "engine/core/Behaviour.h"

class fin_roadtrip : public eng::Behaviour {
public:
};
