#include "game/player/shield.h"

#include "engine/content/Registration.h"

ENG_KIND(shield)
