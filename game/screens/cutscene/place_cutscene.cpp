#include "game/screens/cutscene/place_cutscene.h"

#include "engine/content/Registration.h"

ENG_KIND(place_cutscene)
