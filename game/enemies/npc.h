#pragma once
// A combatant (enemy biker, jeep, boss); nothing yet.
#include <string>

#include "engine/core/Behaviour.h"

class npc : public eng::Behaviour {
public:
    void SentDeathMsg() {}
};
