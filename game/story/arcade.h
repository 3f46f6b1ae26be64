#pragma once
// Arcade mode; for now its (empty) start call and the game-event sink, which ignores the events
// until challenges exist.
#include <string>

#include "engine/core/Behaviour.h"

class arcade : public eng::Behaviour {
public:
    void ManualStart() {}
    void challenge_event(const std::string& /*name*/) {}
    float arcade_speed = 1;
    template <class V> void fields(V& v) { v("arcade_speed", arcade_speed); }
};
