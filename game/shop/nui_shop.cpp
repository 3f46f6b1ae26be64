#include "game/shop/nui_shop.h"

#include "engine/content/Registration.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop_selector.h"

ENG_KIND(nui_shop)
