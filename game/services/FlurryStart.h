#pragma once
// The analytics reporter; for now the hero reports are only called (analytics come later).
#include <string>

#include "engine/core/Behaviour.h"

class FlurryStart : public eng::Behaviour {
public:
    void report_hero_damage(const std::string& /*dmg_cause*/) {}
    void report_hero_dead() {}
};
