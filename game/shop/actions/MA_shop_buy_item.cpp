#include "game/shop/actions/MA_shop_buy_item.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "game/player/screen_effects.h"
#include "game/services/FlurryStart.h"
#include "game/shop/coinprice.h"
#include "game/shop/item.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_shop_selector.h"
#include "game/ui/actions/ma_steps.h"
#include "game/ui/message.h"
#include "game/ui/nui_controller.h"

namespace {

// The item's place in the current sub-shop's list; -1 when it is not there.
int index_in_cur_subshop(const nui_shop& shop, const item* it) {
    const items_shop_group* list = shop.cur_subshop ? shop.cur_subshop->ITEMS_SG : nullptr;
    if (!list) return -1;
    for (size_t i = 0; i < list->ITEMS.size(); ++i)
        if (list->ITEMS[i] == it) return static_cast<int>(i);
    return -1;
}

std::string loc(const std::string& id) {
    const localization* LOC = G::get(&G::LOC);
    return LOC ? LOC->find_string(id) : id;
}

}  // namespace

void MA_shop_buy_item::button_action(message_window::_message_action&) {
    nui_shop* shop = G::get(&G::SHOP);
    item* it = shop ? shop->inspected_item : nullptr;
    // An open item is not sold again: a second press after a purchase charges nothing.
    if (!it || it->open || !it->coin_price) return;
    game_state* GS = G::get(&G::GSTATE);
    const float price = static_cast<float>(it->coin_price->value);
    const float coins = GS ? GS->get_stat_count("gold") : 0.0f;
    // Written so that coins that are not a number never buy.
    if (!(coins >= price)) {
        shop->set_pregold_item(it);
        if (message* M = G::get(&G::MESSAGE)) M->show("not_enough_money");
        return;
    }
    if (GS) GS->change_stat_count("gold", -price);
    get_item(it);
    if (FlurryStart* F = G::get(&G::FLURRY)) F->report_buy4coins_item(it);
}

void MA_shop_buy_item::get_item(item* it) {
    if (!it) return;
    audio* au = G::get(&G::AUDIO);
    if (au && au->started) au->play("shop_purchase");
    it->open = true;

    nui_shop* shop = G::get(&G::SHOP);
    const int index = shop ? index_in_cur_subshop(*shop, it) : -1;
    // Inspected again, now open: it becomes the current rider, bike or gun and the lock goes.
    if (shop && index >= 0) shop->set_subshop_inspected_item(index);
    if (shop) shop->reload_cur_subshop();

    if (screen_effects* SE = G::get(&G::SCREENFX)) SE->show_se("se_shop_purchase_item");
    if (G::AME) G::AME->add_effect("gladness", 30);
    if (nui_controller* C = G::get(&G::NUIcontroller))
        C->add_info_part("<size=30>\n" + loc("inf_purchased") + "\n</size>" + loc(it->name) + "\n", 2.0f, "green");
    message_steps::close_window();

    if (shop && shop->SELECTOR && index >= 0) shop->SELECTOR->Reload(index);
    if (save_load* SL = G::get(&G::SL)) SL->save_shop();
}

ENG_KIND(MA_shop_buy_item)
