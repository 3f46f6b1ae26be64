#include "game/ui/nui_confirm_dialog.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_confirm_dialog)
