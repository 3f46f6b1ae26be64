#include "game/ui/nui_game.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_game)
