#include "game/story/fin_roadtrip.h"

#include "engine/content/Registration.h"

ENG_KIND(fin_roadtrip)
