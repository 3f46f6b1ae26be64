#include "game/player/biker.h"

#include "engine/content/Registration.h"

ENG_KIND(biker)
