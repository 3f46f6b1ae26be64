#include "game/shop/nui_shop.h"

#include "engine/content/Registration.h"
#include "game/shop/item.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/core/G.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop_selector.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/ui/nui.h"

void nui_shop::start_subshop(const std::string& name) {
    nui* ui = G::get(&G::NUI);
    for (const _subshop& s : subshop) {
        if (ui && s.name != name) ui->remove_group(s.name);
        if (s.name == name) cur_subshop = s;
    }
    if (ui) ui->add_group(name);
}

void nui_shop::show_item_perk_shop(item_perk_shop* IPS) {
    if (SUBSHOP_ITEM_INSPECTOR) SUBSHOP_ITEM_INSPECTOR->cur_item = IPS;
}

ENG_KIND(nui_shop)
