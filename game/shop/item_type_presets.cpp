#include "game/shop/item_type_presets.h"

#include "engine/content/Registration.h"

ENG_KIND(item_type_presets)
