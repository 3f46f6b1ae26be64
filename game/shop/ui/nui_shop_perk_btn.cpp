#include "game/shop/ui/nui_shop_perk_btn.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"
#include "game/shop/item_perk.h"
#include "game/shop/item_perk_shop.h"

void nui_shop_perk_btn::ManualUpdate() {}
void nui_shop_perk_btn::press_me() {}

ENG_KIND(nui_shop_perk_btn)
