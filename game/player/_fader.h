#pragma once
// The black fader; for now only its first fade-in call.
#include "engine/core/Behaviour.h"

class _fader : public eng::Behaviour {
public:
    // Begins the first fade-in from black.
    void first_start() {}
};
