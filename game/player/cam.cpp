#include "game/player/cam.h"

#include "engine/content/Registration.h"

ENG_KIND(cam)
