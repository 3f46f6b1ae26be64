/*
 * Registers the perks_roulette behaviour, which adds no members, with the engine.
 */
#include "game/shop/perks_roulette.h"

#include "engine/content/Registration.h"

ENG_KIND(perks_roulette)
