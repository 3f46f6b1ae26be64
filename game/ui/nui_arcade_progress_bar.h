#pragma once
// The arcade progress bar of the ride HUD; for now only its show call (the bar comes with arcade
// mode's HUD).
#include "engine/core/Behaviour.h"

class nui_arcade_progress_bar : public eng::Behaviour {
public:
    // Shows the bar while the current event is an arcade event (nothing to show yet).
    void show() {}
};
