#include "game/player/hero_control.h"

#include "engine/content/Registration.h"

ENG_KIND(hero_control)
