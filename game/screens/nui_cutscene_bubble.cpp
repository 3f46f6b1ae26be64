#include "game/screens/nui_cutscene_bubble.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_cutscene_bubble)
