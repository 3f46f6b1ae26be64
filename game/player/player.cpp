#include "game/player/player.h"

#include "game/player/_fader.h"
#include "game/player/biker.h"
#include "game/story/player_achives_controller.h"

#include "engine/content/Registration.h"

ENG_KIND(player)
