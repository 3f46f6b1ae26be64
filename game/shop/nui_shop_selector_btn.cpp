#include "game/shop/nui_shop_selector_btn.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"
#include "game/shop/item.h"

void nui_shop_selector_btn::set_button(item* it) { ITEM = it; }
void nui_shop_selector_btn::check_color() {}
void nui_shop_selector_btn::pressThis() {}

ENG_KIND(nui_shop_selector_btn)
