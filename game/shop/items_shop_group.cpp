#include "game/shop/items_shop_group.h"

#include "engine/content/Registration.h"
#include "game/shop/item.h"

ENG_KIND(items_shop_group)
