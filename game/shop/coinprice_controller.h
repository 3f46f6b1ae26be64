#pragma once
// The coin price table: the named prices the game reads.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/shop/coinprice.h"

class coinprice_controller : public eng::Behaviour {
public:
    std::vector<coinprice*> prices;

    template <class V> void fields(V& v) { v("prices", prices); }

    // The price of that name, or null.
    coinprice* get_price(const std::string& name) const;
};
