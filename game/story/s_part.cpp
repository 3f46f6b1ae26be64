/*
 * Registers the story part kind; s_main reads its flags.
 */
#include "game/story/s_part.h"

#include "engine/content/Registration.h"
#include "game/story/s_event.h"
#include "game/story/s_npc.h"
#include "game/world/roads_group.h"

ENG_KIND(s_part)
