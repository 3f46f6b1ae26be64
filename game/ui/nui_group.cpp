#include "game/ui/nui_group.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_group)
