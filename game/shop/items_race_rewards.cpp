/*
 * Registers the race rewards, a class of data without logic.
 */
#include "game/shop/items_race_rewards.h"

#include "engine/content/Registration.h"
#include "game/shop/item.h"

ENG_KIND(items_race_rewards)
