#pragma once
// The shop; for now its sub-shops with their item lists, its item wheel and its start-up calls.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class nui_shop_selector;
class items_shop_group;

class nui_shop : public eng::Behaviour {
public:
    struct _subshop {
        std::string name;
        items_shop_group* ITEMS_SG = nullptr;  // its items; a sub-shop without one holds none
        template <class V> void fields(V& v) { v("name", name)("ITEMS_SG", ITEMS_SG); }
    };

    std::vector<_subshop> subshop;  // the second is the bike sub-shop
    eng::Ref<nui_shop_selector> SELECTOR;

    template <class V> void fields(V& v) { v("subshop", subshop)("SELECTOR", SELECTOR); }

    // Orders the bike sub-shop's items by bike level (the bikes' levels come with the bike).
    void prepare_bike_list() {}
    // Gives the sub-shops' texts their colours (the texts come with the shop screen).
    void ManualStart() {}
};
