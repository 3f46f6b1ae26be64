#pragma once
// The user-interface controller; for now the bike level it reads off a bike template, and the
// floating info texts, which are only called (they come with the HUD).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class nui_controller : public eng::Behaviour {
public:
    // The bike level of a bike template: its "speed" property count to the nearest integer
    // (0 until bikes carry their properties).
    int get_bike_lvl(eng::GameObject* /*bike*/) { return 0; }
    eng::Ref<eng::GameObject> CONTROL_MANUAL;  // the control guide
    template <class V> void fields(V& v) { v("CONTROL_MANUAL", CONTROL_MANUAL); }
    // Leaves the shop (the shop screens come later).
    void press_exit_shop() {}
    // Shows a floating info text for `seconds` in the named colour ("red", "green", ...).
    void add_info_part(const std::string& /*text*/, float /*seconds*/, const std::string& /*color*/) {}
};
