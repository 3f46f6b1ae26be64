#pragma once
// The stunt counter; for now its counters, the jump and landing calls and the wheelie time
// (combo texts and game events come with arcade mode).
#include "engine/core/Behaviour.h"

class player_achives_controller : public eng::Behaviour {
public:
    float close_call = 0;
    float close_call_culldown = 0;
    int close_call_greater = 0;
    float close_call_greater_culldown = 0;
    int jump_greater = 0;
    float jump_greater_culldown = 0;
    int jump_lander = 0;
    float back_wheel = 0;

    float back_wheel_time = 0;  // seconds of the wheelie under way

    // A take-off: the jump is judged 0.1 s later.
    void jump() {
        jump_greater_culldown = 0.1f;
        close_call = 0;
        close_call_culldown = 0.3f;
        close_call_greater = 0;
        close_call_greater_culldown = 0;
    }
    // A landing frame.
    void jump_land() {
        if (jump_lander > 0) --jump_lander;
    }
    // Each frame of a wheelie.
    void add_back_wheel();
    void clear_back_wheel() { back_wheel_time = 0; }

    template <class V> void fields(V& v) { v("close_call", close_call)("close_call_culldown", close_call_culldown)("close_call_greater", close_call_greater)("close_call_greater_culldown", close_call_greater_culldown)("jump_greater", jump_greater)("jump_greater_culldown", jump_greater_culldown)("jump_lander", jump_lander)("back_wheel", back_wheel); }
};
