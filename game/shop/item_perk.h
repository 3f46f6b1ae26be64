#pragma once
// A perk item: its colour and icon glyph; its asset name is the perk's name.
#include <string>

#include "engine/math/Color.h"
#include "game/shop/item.h"

class item_perk : public item {
public:
    eng::Color COLOR;
    std::string ICO;
    item_perk* is_perk() override { return this; }
    template <class V> void fields(V& v) {
        item::fields(v);
        v("COLOR", COLOR)("ICO", ICO);
    }
};
