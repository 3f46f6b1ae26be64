#include "game/enemies/gun_props.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "game/core/property.h"

int gun_props::get_bullets_in_box() const {
    for (const property* p : prop)
        if (p && p->name == "bullets_in_box") return static_cast<int>(std::nearbyint(p->count));
    return -1;
}

ENG_KIND(gun_props)
