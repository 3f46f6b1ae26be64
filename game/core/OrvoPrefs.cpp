#include "game/core/OrvoPrefs.h"

#include "engine/content/Registration.h"

ENG_KIND(OrvoPrefs)
