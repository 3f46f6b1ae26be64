/*
 * Finds item types in `all`; gold and heroism are found by name only if listed there too.
 */
#include "game/shop/item_type_presets.h"

#include "engine/content/Registration.h"
#include "game/shop/item_type.h"

item_type* item_type_presets::GET(const std::string& name) const {
    for (item_type* t : all)
        if (t && t->name == name) return t;
    return nullptr;
}

ENG_KIND(item_type_presets)
