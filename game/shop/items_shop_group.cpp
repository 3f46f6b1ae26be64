/*
 * Draws a random item from one level group, after checking the group number.
 */
#include "game/shop/items_shop_group.h"

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "game/shop/item.h"

item* items_shop_group::get_rnd_it_from_group(int N) const {
    if (N < 0 || N >= static_cast<int>(groups.size())) return nullptr;
    const std::vector<item*>& list = groups[static_cast<size_t>(N)].ITEMS;
    // An empty list has no index to draw. A null entry in a filled list can be drawn and is
    // returned as it is.
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(eng::Random::range(0, static_cast<int>(list.size())))];
}

ENG_KIND(items_shop_group)
