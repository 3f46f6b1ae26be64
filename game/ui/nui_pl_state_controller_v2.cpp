#include "game/ui/nui_pl_state_controller_v2.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_pl_state_controller_v2)
