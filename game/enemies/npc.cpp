#include "game/enemies/npc.h"

#include "engine/content/Registration.h"

ENG_KIND(npc)
