#pragma once
// A state label of the HUD; for now only its rebuild call.
#include <string>

#include "engine/core/Behaviour.h"

class nui_pl_state_controller_v2 : public eng::Behaviour {
public:
    void UpdateTXT() {}
};
