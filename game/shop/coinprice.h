#pragma once
// A coin price: an amount of coins the game charges or pays out. Its asset name is its key in
// the price table (`coinprice_controller.get_coinprice`).
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"

class coinprice_controller;

class coinprice : public eng::Asset {
public:
    eng::Ref<coinprice_controller> controller;  // the table it belongs to; kept as authored, unread
    int value = 10;                             // the amount of coins
    std::string separator;                      // kept as authored, unread

    template <class V> void fields(V& v) { v("controller", controller)("value", value)("separator", separator); }
};
