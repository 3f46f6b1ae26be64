/*
 * Registers the four mode kinds through ENG_KIND; no logic of their own lives here.
 */
#include "game/screens/nui_special_place_modes.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"

ENG_KIND(nui_special_place_mode_arcade)
ENG_KIND(nui_special_place_mode_other)
ENG_KIND(nui_special_place_mode_other_bottle_shooter)
ENG_KIND(nui_special_place_mode_story)
