/*
 * Registers the race kind, with the types its header only forward-declares included.
 */
#include "game/story/legacy/race.h"

#include "engine/content/Registration.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/shop/coinprice.h"
#include "game/story/legacy/race_opponent.h"
#include "game/story/legacy/world_state.h"

ENG_KIND(race)
