/*
 * Registers the race_opponent kind; the class itself is entirely in its header.
 */
#include "game/story/legacy/race_opponent.h"

#include "engine/content/Registration.h"

ENG_KIND(race_opponent)
