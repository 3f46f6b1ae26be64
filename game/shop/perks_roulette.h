#pragma once
// The perk roulette; nothing yet.
#include "engine/core/Behaviour.h"

class perks_roulette : public eng::Behaviour {
public:
};
