#include "game/enemies/npc.h"

#include "engine/content/Registration.h"
#include "game/world/obj.h"

ENG_KIND(npc)
