#include "game/story/s_main.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/shop/coinprice_controller.h"
#include "game/shop/items_race_rewards.h"
#include "game/story/s_part.h"
#include "game/world/roads_group.h"

coinprice* s_main::get_cur_airbox_coin_lv() const {
    if (!story_parts.empty() && story_parts.back() && story_parts.back()->airbox_coin_lv) return story_parts.back()->airbox_coin_lv;
    coinprice_controller* prices = G::get(&G::COINPRICES);
    return prices ? prices->get_price("airbox_coins_lv1") : nullptr;
}

ENG_KIND(s_main)
