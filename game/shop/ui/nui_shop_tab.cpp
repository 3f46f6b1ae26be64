/*
 * Passes the pressed tab's sub-shop name to the shop, if there is one.
 */
#include "game/shop/ui/nui_shop_tab.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/shop/nui_shop.h"

void nui_shop_tab::press() {
    if (nui_shop* shop = G::get(&G::SHOP)) shop->start_subshop(subshop);
}

ENG_KIND(nui_shop_tab)
