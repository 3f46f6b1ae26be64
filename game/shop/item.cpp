/*
 * Registers the item kind, with the price and type classes its fields point to.
 */
#include "game/shop/item.h"

#include "engine/content/Registration.h"
#include "game/shop/coinprice.h"
#include "game/shop/item_type.h"

ENG_KIND(item)
