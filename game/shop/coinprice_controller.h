#pragma once
// The coin price table (hub field COINPRICES): the prices the code looks up by name, such as
// "item_perk_single", "extralife_cost", "airbox_coins_lv1" and "bs_broken_bottle".
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/shop/coinprice.h"

class coinprice_controller : public eng::Behaviour {
public:
    std::vector<coinprice*> coinprices;

    template <class V> void fields(V& v) { v("coinprices", coinprices); }

    // The first price of that name (exact comparison), or null; empty entries are skipped.
    coinprice* get_coinprice(const std::string& name) const;
    // The value of that price, or -1 when the table has none of that name.
    int get_price(const std::string& name) const;
};
