#include "game/world/phys_garbage.h"

#include "engine/content/Registration.h"

ENG_KIND(phys_garbage)
