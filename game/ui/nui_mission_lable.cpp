#include "game/ui/nui_mission_lable.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_mission_lable)
