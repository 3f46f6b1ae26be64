#include "game/story/player_achives_controller.h"

#include "engine/content/Registration.h"

ENG_KIND(player_achives_controller)
