#include "game/ui/actions/ma_mnl_helper.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/player/bike.h"
#include "game/shop/item.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/special_place_slider.h"
#include "game/ui/actions/ma_steps.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

using namespace message_steps;

namespace {

// Selects, in menu order, every event button whose event passes `wanted`; the last stays selected.
template <class F> void select_each(F wanted) {
    special_place_slider* S = G::get(&G::SPSLIDER);
    if (!S) {
        eng::Log::info("tutorial: no place event menu to guide");
        return;
    }
    for (auto& b : S->btns)
        if (b && b->EVENT && wanted(*b->EVENT)) S->manual_select_cur_btn(b.get(), true);
}

void press_play() {
    if (special_place_slider* S = G::get(&G::SPSLIDER)) S->press_play();
    else eng::Log::info("tutorial: no place event menu to play");
}

void open_shop() {
    if (nui_controller* C = G::get(&G::NUIcontroller)) C->press_mmenu2shop();
}

// The pack the perk guide shows: the fixed item of the perk sub-shop, when it is there and is a pack.
item* perks_guide_item(nui_shop* shop, item_perk_shop*& pack) {
    pack = nullptr;
    if (!shop || shop->subshop.size() <= size_t{MA_mnl_helper::perks_subshop}) return nullptr;
    const items_shop_group* list = shop->subshop[MA_mnl_helper::perks_subshop].ITEMS_SG;
    if (!list || list->ITEMS.size() <= size_t{MA_mnl_helper::perks_item}) return nullptr;
    item* it = list->ITEMS[MA_mnl_helper::perks_item];
    pack = it ? it->is_perk_shop() : nullptr;
    return it;
}

}  // namespace

void MA_mnl_helper::action_start(message_window::_message_action& MMA) {
    const std::string& s = MMA.STR1;
    if (s == "use_map_manual_00a") {
        if (bike* B = hero_bike()) B->start_ride = false;
    } else if (s == "daily_manual_start") {
        select_each([](s_event& e) { return e.is_daily() != nullptr; });
    } else if (s == "arcade_manual_start") {
        select_each([](s_event& e) { return e.arcade; });
    }
}

void MA_mnl_helper::button_action(message_window::_message_action& MMA) {
    const std::string& s = MMA.STR1;
    nui_shop* shop = G::get(&G::SHOP);
    if (s == "use_map_manual_00a") {
        eng::Time::setTimeScale(0);
        eng::Log::info("tutorial: use_map_manual_00a stops time");
    } else if (s == "daily_manual_end") {
        press_play();
    } else if (s == "arcade_manual_end") {
        special_place_slider* S = G::get(&G::SPSLIDER);
        const s_event* e = S && S->cur_btn ? S->cur_btn->EVENT : nullptr;
        if (e && e->cutscene && !e->cutscene_finished) press_play();
    } else if (s == "shop_manual_gift") {
        close_window();
    } else if (s == "shop_manual_01") {
        open_shop();
    } else if (s == "mnl_use_perks_02") {
        // Only a perk pack at its place in the perk sub-shop is shown; anything missing (the
        // sub-shop, its list, the item, or an item that is no pack) leaves the shop as it was.
        item_perk_shop* pack = nullptr;
        item* it = perks_guide_item(shop, pack);
        if (!it || !pack) {
            eng::Log::info("tutorial: mnl_use_perks_02 finds no perk pack to show");
            return;
        }
        shop->set_pregold_item(it);
        if (nui* ui = G::get(&G::NUI)) ui->add_group("subshop_item_inspector");
        shop->show_item_perk_shop(pack);
    } else if (s == "mnl_use_perks_03") {
        if (nui* ui = G::get(&G::NUI)) ui->remove_group("subshop_item_inspector");
        if (audio* au = G::get(&G::AUDIO)) au->click();
    } else if (s == "upgrade_manual_02") {
        if (shop) shop->start_subshop("subshop_bike");
    } else if (s == "cutscene_show_item_in_shop") {
        message* M = window();
        if (M && M->showen_timer > item_in_shop_delay) {
            open_shop();
            close_window();
        }
    }
    // "upgrade_manual_06" and unknown steps do nothing.
}

ENG_KIND(MA_mnl_helper)
