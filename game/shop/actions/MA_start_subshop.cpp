/*
 * Hands the button's STR1 to the shop as the sub-shop to start; without a shop nothing happens.
 */
#include "game/shop/actions/MA_start_subshop.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/shop/nui_shop.h"

void MA_start_subshop::button_action(message_window::_message_action& MMA) {
    if (nui_shop* shop = G::get(&G::SHOP)) shop->start_subshop(MMA.STR1);
}

ENG_KIND(MA_start_subshop)
