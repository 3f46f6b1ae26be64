/*
 * Registers the item type, with the sound class its field points to.
 */
#include "game/shop/item_type.h"

#include "engine/content/Registration.h"
#include "game/core/soundUnit.h"

ENG_KIND(item_type)
