#include "game/core/debug.h"

#include "engine/content/Registration.h"

ENG_KIND(debug)
