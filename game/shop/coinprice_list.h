#pragma once
// A list of coin prices, as a numeric property's upgrade costs hold one; its entries are kept as
// authored and not read.
#include <vector>

#include "engine/core/Asset.h"

class coinprice;

class coinprice_list : public eng::Asset {
public:
    std::vector<coinprice*> coinprices;

    template <class V> void fields(V& v) { v("coinprices", coinprices); }
};
