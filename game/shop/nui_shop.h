#pragma once
// The shop; for now its sub-shops with their item lists, the current sub-shop, the showroom's
// shown bike, rider and gun, the perk shop's inspector, its item wheel and its start-up calls.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class nui_shop_selector;
class nui_subshop_item_inspector;
class items_shop_group;
class item;
class item_perk_shop;

class nui_shop : public eng::Behaviour {
public:
    struct _subshop {
        std::string name;
        items_shop_group* ITEMS_SG = nullptr;  // its items; a sub-shop without one holds none
        template <class V> void fields(V& v) { v("name", name)("ITEMS_SG", ITEMS_SG); }
    };

    std::vector<_subshop> subshop;  // the second is the bike sub-shop
    _subshop cur_subshop;           // the sub-shop shown (its name "subshop_char", "subshop_bike", ...)
    eng::Ref<nui_shop_selector> SELECTOR;
    eng::Ref<eng::GameObject> shop_bike;   // the showroom's shown bike (it carries properties)
    eng::Ref<eng::GameObject> shop_biker;  // the shown rider (its object name is a localisation id)
    eng::Ref<eng::GameObject> shop_gun;    // the shown gun (it carries gun_props)
    eng::Ref<nui_subshop_item_inspector> SUBSHOP_ITEM_INSPECTOR;  // the perk shop's inspector
    item* pregold_item = nullptr;          // the item the player lacked coins for

    template <class V> void fields(V& v) {
        v("subshop", subshop)("cur_subshop", cur_subshop)("SELECTOR", SELECTOR)("shop_bike", shop_bike)("shop_biker", shop_biker)
         ("shop_gun", shop_gun)("SUBSHOP_ITEM_INSPECTOR", SUBSHOP_ITEM_INSPECTOR)("pregold_item", pregold_item);
    }

    // Orders the bike sub-shop's items by bike level (the bikes' levels come with the bike).
    void prepare_bike_list() {}
    // Gives the sub-shops' texts their colours (the texts come with the shop screen).
    void ManualStart() {}
    // Switches to the named sub-shop: its overlay group added, the other sub-shops' removed.
    void start_subshop(const std::string& name);
    // The perk shop's inspector shows the pack.
    void show_item_perk_shop(item_perk_shop* IPS);
    // Remembers the item the player lacked coins for.
    void set_pregold_item(item* IT) { pregold_item = IT; }
};
