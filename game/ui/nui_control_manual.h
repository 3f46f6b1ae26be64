#pragma once
// The control guide of the ride HUD; for now its modes, which combat scripts name (the guide
// itself comes with the HUD).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"

class nui_control_manual : public eng::Behaviour {
public:
    enum class _MODE { move = 0, backwheel = 1, scale1 = 2, hide = 3, backwheel_hold = 4 };
};

template <> struct eng::EnumNames<nui_control_manual::_MODE> {
    static std::vector<std::string> names() { return {"move", "backwheel", "scale1", "hide", "backwheel_hold"}; }
};
