/*
 * Registers the perk-shop pack, with the classes its fields point to.
 */
#include "game/shop/item_perk_shop.h"

#include "engine/content/Registration.h"
#include "game/shop/coinprice.h"
#include "game/shop/item_type.h"
#include "game/core/soundUnit.h"
#include "game/shop/item_perk.h"

ENG_KIND(item_perk_shop)
