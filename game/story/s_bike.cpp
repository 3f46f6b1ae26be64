/*
 * Registers the s_bike asset kind, whose single field is prefab.
 */
#include "game/story/s_bike.h"

#include "engine/content/Registration.h"

ENG_KIND(s_bike)
