#pragma once
// The ghost camera of the main menu and the cut-scenes; for now its calls do nothing.
#include <string>

#include "engine/core/Behaviour.h"

class ghost_main_menu_cam : public eng::Behaviour {
public:
    void manualStart() {}
    void hide() {}
    void show() {}
    void set_cutscene(bool /*on*/) {}
};
