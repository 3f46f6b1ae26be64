/*
 * Registers the story character kind, which holds only data.
 */
#include "game/story/s_npc.h"

#include "engine/content/Registration.h"

ENG_KIND(s_npc)
