#pragma once
// A perk item: its glyph and colour, and the perk-shop pack that sells it. Its asset name is the
// perk's name in the progress state.
#include <string>

#include "engine/math/Color.h"
#include "game/shop/item.h"

class item_perk : public item {
public:
    // perk special:
    eng::Color COLOR;             // colour of the glyph
    std::string ICO;              // one glyph of the icon font
    item_perk_shop* IPS = nullptr;  // the pack that sells this perk

    item_perk* is_perk() override { return this; }

    template <class V> void fields(V& v) {
        item::fields(v);
        v("COLOR", COLOR)("ICO", ICO)("IPS", IPS);
    }
};
