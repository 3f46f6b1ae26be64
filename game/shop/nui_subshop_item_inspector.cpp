#include "game/shop/nui_subshop_item_inspector.h"

#include "engine/content/Registration.h"
#include "game/shop/item_perk_shop.h"

int nui_subshop_item_inspector::cur_index() const {
    for (size_t i = 0; i < IPSs.size(); ++i)
        if (cur_item && IPSs[i] == cur_item) return static_cast<int>(i);
    return -1;
}

ENG_KIND(nui_subshop_item_inspector)
