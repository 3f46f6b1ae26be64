#include "game/screens/nui_special_place_cutscene.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_special_place_cutscene)
