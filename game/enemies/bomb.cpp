#include "game/enemies/bomb.h"

#include "engine/content/Registration.h"

ENG_KIND(bomb)
