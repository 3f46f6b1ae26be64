#pragma once
// Full-screen flashes; for now the request by preset name (the flashes are drawn later).
#include <string>

#include "engine/core/Behaviour.h"

class screen_effects : public eng::Behaviour {
public:
    void show_se(const std::string& /*preset*/) {}
};
