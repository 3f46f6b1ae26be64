#include "game/world/item_box.h"

#include "engine/content/Registration.h"

ENG_KIND(item_box)
