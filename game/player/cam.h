#pragma once
// The main camera component; for now its start call (display set-up) and the resolutions the
// high-detail setting switches between.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/platform/Screen.h"

class cam : public eng::Behaviour {
public:
    eng::Vec2 default_resolution{};  // the screen's resolution when the camera started
    eng::Vec2 resolution{};          // the resolution the game runs at
    void ManualStart() { default_resolution = resolution = eng::Screen::currentResolution(); }
};
