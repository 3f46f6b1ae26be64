#include "game/player/screen_effects.h"

#include "engine/content/Registration.h"

ENG_KIND(screen_effects)
