#pragma once
// Everything the player can own, spend or collect: a bike, a rider, a gun, a perk, a pack of
// perks or coins. The run-time flag `open` says the player owns it (there is no separate
// inventory). A bike, rider or gun item bears its template's name.
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

class item_type;
class item_perk;
class item_perk_shop;
class coinprice;

class item : public eng::Asset {
public:
    item_type* TYPE = nullptr;  // its kind: "bike" marks a bike, "gold" a coin pack
    int count = 1;              // the amount it stands for as a reward
    eng::Ref<eng::GameObject> prefab;  // the model of a bike, rider or gun
    // shop props:
    coinprice* coin_price = nullptr;   // none: not sold for coins
    bool story_lock = false;           // locked by the story rather than a gift
    bool ad_lock = false;              // a perk-shop pack that an advertisement can grant
    // status:
    bool open = false;     // run time: the player has it
    bool preopen = false;  // owned from the start, before saved progress is applied
    std::string add_lable; // shown before the item's name on its wheel button

    virtual ~item() = default;
    // The item as a perk, or null. Items are told apart only through these two.
    virtual item_perk* is_perk() { return nullptr; }
    // The item as a pack of the perk shop, or null.
    virtual item_perk_shop* is_perk_shop() { return nullptr; }

    template <class V> void fields(V& v) {
        v("TYPE", TYPE)("count", count)("prefab", prefab)("coin_price", coin_price)("story_lock", story_lock)
         ("ad_lock", ad_lock)("open", open)("preopen", preopen)("add_lable", add_lable);
    }
};
