#include "game/player/bike.h"

#include "engine/content/Registration.h"

ENG_KIND(bike)
