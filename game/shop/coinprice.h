#pragma once
// A coin price: an amount of coins the game charges or pays out. Its asset name is its key in
// the price table (`coinprice_controller.get_coinprice`).
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"

namespace eng {
class Content;
class Diagnostics;
}  // namespace eng
class coinprice_controller;

class coinprice : public eng::Asset {
public:
    eng::Ref<coinprice_controller> controller;  // the table it belongs to; kept as authored, unread
    int value = 10;                             // the amount of coins
    std::string separator;                      // kept as authored, unread

    template <class V> void fields(V& v) { v("controller", controller)("value", value)("separator", separator); }
};

// What --check-content says of the prices: a price below 0 loads (the game treats what it prices
// as not for sale) but is most likely a slip, so it is a warning naming the price.
void check_coin_prices(const eng::Content& content, eng::Diagnostics& diag);
