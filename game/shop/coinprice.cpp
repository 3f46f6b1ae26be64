#include "game/shop/coinprice.h"

#include "engine/content/Registration.h"
#include "game/shop/coinprice_controller.h"

ENG_KIND(coinprice)
