#pragma once
// A named coin price (its asset name is the price's name).
#include "engine/core/Asset.h"

class coinprice : public eng::Asset {
public:
    int value = 0;  // the coin amount

    template <class V> void fields(V& v) { v("value", value); }
};
