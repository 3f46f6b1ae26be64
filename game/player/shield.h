#pragma once
// The hero's shield; for now only the refresh call (its parts and flashes come later).
#include <string>

#include "engine/core/Behaviour.h"

class shield : public eng::Behaviour {
public:
    void update_shields() {}
};
