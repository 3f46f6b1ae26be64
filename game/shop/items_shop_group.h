#pragma once
// The item list of one sub-shop, in wheel order, and its level groups (filled for the bike list).
#include <vector>

#include "engine/core/Asset.h"

class item;

class items_shop_group : public eng::Asset {
public:
    struct _groups {
        std::vector<item*> ITEMS;
        template <class V> void fields(V& v) { v("ITEMS", ITEMS); }
    };
    std::vector<item*> ITEMS;
    std::vector<_groups> groups;

    template <class V> void fields(V& v) { v("ITEMS", ITEMS)("groups", groups); }
};
