#pragma once
// The item list of one sub-shop, in wheel order, and its level groups (filled at start-up for the
// bike list only).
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

    // An item of level group N drawn uniformly with the global generator; null when N is outside
    // the groups or the group is empty. Generated races give their opponents bikes this way.
    item* get_rnd_it_from_group(int N) const;
};
