// The bike list by level, the memory of what the player lacked coins for, and the property
// marks text.
#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/property.h"
#include "game/shop/item.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

void nui_shop::prepare_bike_list() {
    if (subshop.size() < 2 || !subshop[1].ITEMS_SG) return;
    items_shop_group* sg = subshop[1].ITEMS_SG;
    nui_controller* ui = G::get(&G::NUIcontroller);
    const std::vector<item*> authored = sg->ITEMS;
    std::vector<int> levels;
    levels.reserve(authored.size());
    for (const item* it : authored)
        levels.push_back(ui && it ? ui->get_bike_lvl(it->prefab.get()) : 0);

    // One group per authored bike (at least one); group k holds the bikes of level k + 1 in their
    // authored order. Bikes of a level outside 1..count fall out of the shop.
    sg->groups.clear();
    std::vector<item*> by_level;
    by_level.reserve(authored.size());
    int k = 0;
    do {
        sg->groups.emplace_back();
        for (std::size_t i = 0; i < authored.size(); ++i)
            if (levels[i] == k + 1) {
                by_level.push_back(authored[i]);
                sg->groups.back().ITEMS.push_back(authored[i]);
            }
        ++k;
    } while (k < static_cast<int>(authored.size()));
    sg->ITEMS = std::move(by_level);
}

void nui_shop::set_pregold_item(item* IT) {
    pregold_item = IT;
    pregold_coinprice_value = 0;
}

void nui_shop::set_pregold_coinprice_value(int amount) {
    pregold_coinprice_value = amount;
    pregold_item = nullptr;
}

void nui_shop::set_clear_pregold() {
    pregold_item = nullptr;
    pregold_coinprice_value = 0;
}

void nui_shop::clear_pregold_item_BTN() {
    set_clear_pregold();
    if (pregold_item_BTN) pregold_item_BTN->setActive(false);
}

void nui_shop::press_pregold_item_BTN() {
    if (pregold_item) {
        const nui* ui = G::get(&G::NUI);
        if (ui && ui->cur_group == "shop") show_item_by_name(pregold_item->name);
        else if (item_perk_shop* ips = pregold_item->is_perk_shop()) show_item_perk_shop(ips);
    }
    // The memory stays: the coin-pack offer still reads it.
    if (pregold_item_BTN) pregold_item_BTN->setActive(false);
}

void nui_shop::print_props(eng::Text* txt, const std::vector<property*>& props) {
    if (!txt) return;
    std::string& t = txt->text;
    for (const property* P : props) {
        if (!P || P->count <= 0) continue;
        t += "\n";
        t += P->name;
        t += " ";
        if (P->max_count <= 1) continue;
        const int levels = eng::math::roundToInt(P->max_count);
        for (int i = 1; i <= levels; ++i) t += i <= P->count ? "X" : "<color=#4B4B4BFF>X</color>";
    }
}
