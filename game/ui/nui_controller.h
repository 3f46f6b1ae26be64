#pragma once
// The user-interface controller; for now the bike level it reads off a bike template.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class nui_controller : public eng::Behaviour {
public:
    // The bike level of a bike template: its "speed" property count to the nearest integer
    // (0 until bikes carry their properties).
    int get_bike_lvl(eng::GameObject* /*bike*/) { return 0; }
};
