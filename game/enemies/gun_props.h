#pragma once
// The properties of a gun copy (power, bullets, sounds); for now the hero gun's level of a property.
#include <string>

#include "engine/core/Behaviour.h"

class gun_props : public eng::Behaviour {
public:
    // The hero gun's level of `prop`: the gun's own level (-1 until guns carry levels) plus the hero
    // rider's property "gun_" + `prop`, to the nearest integer.
    static int get_actual_lvl(const std::string& prop);
};
