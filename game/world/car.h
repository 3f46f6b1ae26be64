#pragma once
// A pooled traffic car; for now only the call a bike makes when it jumps onto the roof.
#include "engine/core/Behaviour.h"

class car : public eng::Behaviour {
public:
    // The hero takes a box from the roof (roof loot comes with the traffic).
    void pl_jump_check() {}
};
