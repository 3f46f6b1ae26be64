#include "game/story/s_main.h"

#include "engine/content/Registration.h"
#include "game/world/roads_group.h"

ENG_KIND(s_main)
