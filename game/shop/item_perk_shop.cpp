#include "game/shop/item_perk_shop.h"

#include "engine/content/Registration.h"

ENG_KIND(item_perk_shop)
