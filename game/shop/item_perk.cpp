/*
 * Registers the perk as a kind of its own beside the plain item.
 */
#include "game/shop/item_perk.h"

#include "engine/content/Registration.h"

ENG_KIND(item_perk)
