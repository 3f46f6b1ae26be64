#include "game/shop/item_type.h"

#include "engine/content/Registration.h"

ENG_KIND(item_type)
