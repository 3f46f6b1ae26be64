#include "game/player/_faces.h"

#include "engine/content/Registration.h"

ENG_KIND(_faces)
