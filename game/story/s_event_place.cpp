/*
 * Registers the place event kind with the content system; its behaviour sits inline in the header.
 */
#include "game/story/s_event_place.h"

#include "engine/content/Registration.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_type.h"
#include "game/story/s_npc.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"

ENG_KIND(s_event_place)
