#pragma once
// The perk shop's inspector: the coin packs it offers and the one it shows.
#include <vector>

#include "engine/core/Behaviour.h"

class item_perk_shop;

class nui_subshop_item_inspector : public eng::Behaviour {
public:
    std::vector<item_perk_shop*> IPSs;  // the perk-shop packs
    item_perk_shop* cur_item = nullptr;  // the pack shown

    template <class V> void fields(V& v) { v("IPSs", IPSs)("cur_item", cur_item); }
    // Index of the shown pack in IPSs; -1 when it is none or not listed.
    int cur_index() const;
};
