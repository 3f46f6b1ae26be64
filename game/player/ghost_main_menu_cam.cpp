#include "game/player/ghost_main_menu_cam.h"

#include "engine/content/Registration.h"

ENG_KIND(ghost_main_menu_cam)
