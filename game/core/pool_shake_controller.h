#pragma once
// Wobble of road decor near an impact; nothing yet.
#include "engine/core/Behaviour.h"

class pool_shake_controller : public eng::Behaviour {
public:
};
