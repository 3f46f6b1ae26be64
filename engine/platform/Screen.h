#pragma once
// The screen as the game sees it: the window's size in pixels (the space of touches, the mouse
// and camera screen points), the display's resolution, and the render scale.
//
// The game's resolution setting never changes the desktop mode: setResolution() turns the asked
// size into a render scale (the frame is drawn smaller and stretched to the window) and records
// it in the device's display settings. Headless, the "window" is the offscreen frame size.
#include "engine/math/Vector.h"

namespace eng {

class Screen {
public:
    static int width();
    static int height();
    // The display's resolution (headless: the frame size).
    static Vec2 currentResolution();
    // Asks for a resolution: the render scale becomes width / display width (clamped to
    // 0.25..1), fullscreen is switched when a window exists. Sizes of 0 or less are ignored.
    static void setResolution(int width, int height, bool fullscreen);
    static float renderScale();
    static void setRenderScale(float scale);  // clamped to 0.25..1
    // The size the frame is drawn at: the window size times the render scale (at least 1).
    static int renderWidth();
    static int renderHeight();
    static bool fullScreen();
    static void setFullScreen(bool on);

    // Set by the platform (and by tests) when the window or display changes.
    static void setSize(int width, int height);
    static void setDisplayResolution(int width, int height);
    // Restores the defaults (1280 x 720, scale 1); for tests.
    static void reset();
};

}  // namespace eng
