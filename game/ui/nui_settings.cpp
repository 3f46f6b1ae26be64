#include "game/ui/nui_settings.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_settings)
