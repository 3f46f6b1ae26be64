/*
 * Registers the perks_group asset, which holds a plain perk list.
 */
#include "game/shop/roulette/perks_group.h"

#include "engine/content/Registration.h"
#include "game/shop/item_perk.h"

ENG_KIND(perks_group)
