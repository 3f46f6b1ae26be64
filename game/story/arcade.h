#pragma once
// Arcade mode; for now only its (empty) start call.
#include "engine/core/Behaviour.h"

class arcade : public eng::Behaviour {
public:
    void ManualStart() {}
};
