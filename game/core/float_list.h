#pragma once
// A list of integer prices with a value for the empty list.
#include <vector>

#include "engine/core/Asset.h"

class float_list : public eng::Asset {
public:
    int null_int = 100;
    std::vector<int> ints;

    template <class V> void fields(V& v) { v("null_int", null_int)("ints", ints); }

    // The element at N held within the list; null_int for an empty list.
    int get_price(int N) const;
};
