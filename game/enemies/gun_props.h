#pragma once
// The properties of a gun copy: its own property list (read for the bullets in its box), and the
// hero gun's level of a property.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class property;

class gun_props : public eng::Behaviour {
public:
    std::vector<property*> prop;

    template <class V> void fields(V& v) { v("prop", prop); }

    // The count of the gun's property "bullets_in_box" as an integer, or -1 when it has none.
    int get_bullets_in_box() const;

    // The hero gun's level of `prop`: the gun's own level (-1 until guns carry levels) plus the hero
    // rider's property "gun_" + `prop`, to the nearest integer.
    static int get_actual_lvl(const std::string& prop);
};
