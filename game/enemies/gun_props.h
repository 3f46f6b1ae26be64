#pragma once
// The properties of a gun copy; for now its own property list, read for the bullets in its box.
#include <vector>

#include "engine/core/Behaviour.h"

class property;

class gun_props : public eng::Behaviour {
public:
    std::vector<property*> prop;

    template <class V> void fields(V& v) { v("prop", prop); }

    // The count of the gun's property "bullets_in_box" as an integer, or -1 when it has none.
    int get_bullets_in_box() const;
};
