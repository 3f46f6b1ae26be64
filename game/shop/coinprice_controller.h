#pragma once
// The coin price table; nothing yet.
#include "engine/core/Behaviour.h"

class coinprice_controller : public eng::Behaviour {
public:
};
