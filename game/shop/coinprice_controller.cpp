#include "game/shop/coinprice_controller.h"

#include "engine/content/Registration.h"

ENG_KIND(coinprice_controller)
