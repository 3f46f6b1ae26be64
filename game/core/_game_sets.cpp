#include "game/core/_game_sets.h"

#include "engine/content/Registration.h"

ENG_KIND(_game_sets)
