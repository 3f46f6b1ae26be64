#include "game/core/localization.h"

#include "engine/content/Registration.h"

ENG_KIND(localization)
