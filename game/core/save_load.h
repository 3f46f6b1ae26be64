#pragma once
// Loads and saves the player's progress; for now only the start-up load call.
#include "engine/core/Behaviour.h"

class save_load : public eng::Behaviour {
public:
    void load_all() {}
};
