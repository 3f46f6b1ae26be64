#include "game/shop/item.h"

#include "engine/content/Registration.h"

ENG_KIND(item)
