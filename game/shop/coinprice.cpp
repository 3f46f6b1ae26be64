#include "game/shop/coinprice.h"

#include "engine/content/Registration.h"

ENG_KIND(coinprice)
