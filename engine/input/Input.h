#pragma once
// What the player does, read by game code: keys, the mouse, touches, the Back key and the
// accelerometer. The states change once per frame, in the world's input phase (InputSystem);
// between two frames they hold still.
//
// Within one frame a key, button or finger changes state at most once: a press and release that
// arrive in the same frame show as "down" in that frame and "up" in the next, so no tap is lost.
//
// The mouse's left button is also reported as a touch (so the game plays on a desktop) and the
// first finger also presses the mouse's left button; both can be switched off.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace eng {

class Input {
public:
    static bool getKey(Key k);       // held
    static bool getKeyDown(Key k);   // went down this frame
    static bool getKeyUp(Key k);     // went up this frame
    // By name ("space", "escape", ...); an unknown name reads as false.
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    // The device's Back key: Escape.
    static bool backPressed() { return getKeyDown(Key::Escape); }

    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    // Pixels from the bottom left of the window; z is 0.
    static Vec3 mousePosition();
    static Vec2 mouseScrollDelta();

    static int touchCount();
    static Touch getTouch(int index);  // a default touch when out of range
    static const std::vector<Touch>& touches();
    static bool touchPressureSupported();

    // In g along the device's axes (lying flat, face up: (0, 0, -1)); zero without a sensor.
    static Vec3 acceleration();

    static void setMouseAsTouch(bool on);
    static void setTouchAsMouse(bool on);
    static void setTouchPressureSupported(bool on);

    // ---- feeding (the platform, input scripts, tests) ---------------------------------------
    // Queues an event for the next frame's states.
    static void queue(const InputEvent& e);
    // Turns the queued events into this frame's states (the input phase calls it once a frame).
    static void commitFrame();
    // Forgets every state and queued event (a new run, or a test).
    static void reset();
};

}  // namespace eng
