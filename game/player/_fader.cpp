#include "game/player/_fader.h"

#include "engine/content/Registration.h"

ENG_KIND(_fader)
