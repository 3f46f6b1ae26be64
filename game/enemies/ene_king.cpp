#include "game/enemies/ene_king.h"

#include "engine/content/Registration.h"

ENG_KIND(ene_king)
