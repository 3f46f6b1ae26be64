#pragma once
// A pack of the perk shop: one perk, or coins when its TYPE is "gold". The inspector shows its
// picture over three background colours and grants `ad_count` after an advertisement or
// `pur_count` when bought for its coin price.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/shop/item.h"

class item_perk;
class soundUnit;

class item_perk_shop : public item {
public:
    // perk shop special:
    item_perk* PERK = nullptr;  // the perk granted; none for a coin pack
    std::string SPRITE;         // the picture shown in the inspector
    eng::Vec3 pos;              // the picture's local position in the inspector
    eng::Color BACK_top;
    eng::Color BACK_bottom;
    eng::Color BACK_glow;
    int ad_count = 1;   // granted after a rewarded advertisement
    int pur_count = 1;  // granted when bought for coins
    soundUnit* purchase_sound = nullptr;  // played when the pack is granted

    item_perk_shop* is_perk_shop() override { return this; }

    template <class V> void fields(V& v) {
        item::fields(v);
        v("PERK", PERK)("SPRITE", SPRITE)("pos", pos)("BACK_top", BACK_top)("BACK_bottom", BACK_bottom)
         ("BACK_glow", BACK_glow)("ad_count", ad_count)("pur_count", pur_count)("purchase_sound", purchase_sound);
    }
};
