#include "game/player/broken_bike.h"

#include "engine/content/Registration.h"

ENG_KIND(broken_bike)
