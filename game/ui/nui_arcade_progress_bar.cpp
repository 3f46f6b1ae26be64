#include "game/ui/nui_arcade_progress_bar.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_arcade_progress_bar)
