#include "game/shop/nui_subshop_item_inspector.h"

#include "engine/content/Registration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/shop/ui/nui_shop_perk_btn.h"
#include "game/shop/item_perk_shop.h"

int nui_subshop_item_inspector::cur_index() const {
    for (size_t i = 0; i < IPSs.size(); ++i)
        if (cur_item && IPSs[i] == cur_item) return static_cast<int>(i);
    return -1;
}

void nui_subshop_item_inspector::set_ITEM(item_perk_shop* pack) { cur_item = pack; }
void nui_subshop_item_inspector::press_btn() {}
void nui_subshop_item_inspector::press_btn_ad() {}
void nui_subshop_item_inspector::press_btn_pur() {}
void nui_subshop_item_inspector::get_item(int) {}
void nui_subshop_item_inspector::onEnable() {}

ENG_KIND(nui_subshop_item_inspector)
