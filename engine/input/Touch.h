#pragma once
// One finger on the screen (or the mouse standing in for one).
#include "engine/math/Vector.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // The lowest number not used by another finger when this one went down, as on a phone.
    int fingerId = 0;
    Vec2 position;          // pixels, origin at the bottom left of the window
    Vec2 deltaPosition;     // movement since the previous frame
    float pressure = 1.0f;  // 0..maximumPossiblePressure; 1 where the device does not measure it
    float maximumPossiblePressure = 1.0f;
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false;  // the mouse's left button standing in for a finger
};

}  // namespace eng
