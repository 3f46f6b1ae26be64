#include "game/enemies/ene_jeep.h"

#include "engine/content/Registration.h"

ENG_KIND(ene_jeep)
