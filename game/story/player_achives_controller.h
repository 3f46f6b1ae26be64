#pragma once
// The stunt counter; for now its counters.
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

    template <class V> void fields(V& v) { v("close_call", close_call)("close_call_culldown", close_call_culldown)("close_call_greater", close_call_greater)("close_call_greater_culldown", close_call_greater_culldown)("jump_greater", jump_greater)("jump_greater_culldown", jump_greater_culldown)("jump_lander", jump_lander)("back_wheel", back_wheel); }
};
