#include "game/player/effects.h"

#include "engine/content/Registration.h"

ENG_KIND(effects)
