/*
 * Registers the price list, which holds data and no logic.
 */
#include "game/shop/coinprice_list.h"

#include "engine/content/Registration.h"
#include "game/shop/coinprice.h"

ENG_KIND(coinprice_list)
