#pragma once
// Arcade mode; for now its (empty) start call and the game-event sink, which ignores the events
// until challenges exist.
#include <string_view>

#include "engine/core/Behaviour.h"

class arcade : public eng::Behaviour {
public:
    void ManualStart() {}
    // A view, so that a fixed event name passed every pick-up builds no string.
    void challenge_event(std::string_view /*name*/) {}
    float arcade_speed = 1;
    template <class V> void fields(V& v) { v("arcade_speed", arcade_speed); }
};
