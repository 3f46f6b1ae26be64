/*
 * Turns a shortage of coins into an offer. It works out the shortfall from the remembered item, or
 * else from the remembered price, and has the shop display the pack the inspector picks for it.
 */
#include "game/shop/actions/MA_open_purchase_gold_item.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/shop/coinprice.h"
#include "game/shop/item.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/ui/nui.h"

void MA_open_purchase_gold_item::button_action(message_window::_message_action&) {
    nui_shop* shop = G::get(&G::SHOP);
    if (!shop) return;
    nui* ui = G::get(&G::NUI);
    // The switch comes first because show_item_perk_shop looks for the pack in the current
    // sub-shop's list.
    if (ui && ui->cur_group == "shop" && shop->cur_subshop_name() != "subshop_perks") shop->start_subshop("subshop_perks");
    if (shop->pregold_item_BTN) shop->pregold_item_BTN->setActive(true);

    const nui_subshop_item_inspector* I = shop->SUBSHOP_ITEM_INSPECTOR.get();
    if (!I) return;
    const game_state* GS = G::get(&G::GSTATE);
    const float coins = GS ? GS->get_stat_count("gold") : 0.0f;
    // Stays -1 when no pack is to be offered. An item at 500 coins with 120 held asks for a pack
    // covering 380.
    int chosen = -1;
    if (const item* wanted = shop->get_pregold_item()) {
        // An item sold for no coins leaves nothing to cover.
        if (wanted->coin_price) chosen = I->covering_pack(static_cast<float>(wanted->coin_price->value) - coins);
    } else if (shop->get_pregold_coinprice_value() > 0) {
        chosen = I->covering_pack(static_cast<float>(shop->get_pregold_coinprice_value()) - coins, true);
        if (chosen >= 0 && ui) ui->add_group("subshop_item_inspector");
    }
    if (chosen >= 0) shop->show_item_perk_shop(I->IPSs[static_cast<size_t>(chosen)]);
}

ENG_KIND(MA_open_purchase_gold_item)
