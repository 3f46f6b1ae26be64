#pragma once
// One raw input event as the platform (or an input script) reports it. The Input facade turns
// the events of a frame into that frame's key, mouse and touch states.
#include <cstdint>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace eng {

struct InputEvent {
    enum class Type { Key, MouseButton, MouseMove, MouseWheel, Touch, Acceleration };
    Type type = Type::Key;
    Key key = Key::None;
    bool down = false;
    bool repeat = false;         // a key held down and repeating (ignored)
    int button = 0;              // mouse: 0 left, 1 right, 2 middle
    Vec2 position;               // pixels from the bottom left (mouse and touch)
    Vec2 delta;                  // wheel
    std::int64_t touchSource = 0;  // which finger, as the source numbers it
    TouchPhase phase = TouchPhase::Began;
    float pressure = 1.0f;
    Vec3 acceleration;           // in g, device axes

    static InputEvent keyEvent(Key k, bool down, bool repeat = false) {
        InputEvent e; e.type = Type::Key; e.key = k; e.down = down; e.repeat = repeat; return e;
    }
    static InputEvent mouseButton(int button, bool down, Vec2 pos) {
        InputEvent e; e.type = Type::MouseButton; e.button = button; e.down = down; e.position = pos; return e;
    }
    static InputEvent mouseMove(Vec2 pos) { InputEvent e; e.type = Type::MouseMove; e.position = pos; return e; }
    static InputEvent mouseWheel(Vec2 d) { InputEvent e; e.type = Type::MouseWheel; e.delta = d; return e; }
    static InputEvent touch(std::int64_t source, TouchPhase phase, Vec2 pos, float pressure = 1.0f) {
        InputEvent e; e.type = Type::Touch; e.touchSource = source; e.phase = phase; e.position = pos; e.pressure = pressure; return e;
    }
    static InputEvent accelerationEvent(Vec3 a) { InputEvent e; e.type = Type::Acceleration; e.acceleration = a; return e; }
};

}  // namespace eng
