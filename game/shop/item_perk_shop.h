#pragma once
// A coin pack of the perk shop: how many coins buying it grants.
#include "game/shop/item.h"

class item_perk_shop : public item {
public:
    int pur_count = 0;  // the amount the pack grants
    item_perk_shop* is_perk_shop() override { return this; }
    template <class V> void fields(V& v) {
        item::fields(v);
        v("pur_count", pur_count);
    }
};
