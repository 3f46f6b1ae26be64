#include "game/ui/nui_controller.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_controller)
