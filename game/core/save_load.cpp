#include "game/core/save_load.h"

#include "engine/content/Registration.h"

ENG_KIND(save_load)
