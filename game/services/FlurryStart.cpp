#include "game/services/FlurryStart.h"

#include "engine/content/Registration.h"

ENG_KIND(FlurryStart)
