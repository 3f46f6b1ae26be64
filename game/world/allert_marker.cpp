#include "game/world/allert_marker.h"

#include "engine/content/Registration.h"

ENG_KIND(allert_marker)
