#include "game/story/s_roadtrip.h"

#include "engine/content/Registration.h"
#include "game/player/screen_effects_preset.h"
#include "game/shop/item.h"
#include "game/shop/item_perk.h"
#include "game/story/s_bike.h"
#include "game/story/s_event_place.h"
#include "game/story/s_npc.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task.h"
#include "game/ui/message_window.h"
#include "game/world/loot_controller.h"
#include "game/world/road.h"
#include "game/world/roads_group.h"
#include "game/world/theme_atmosphere.h"

ENG_KIND(s_roadtrip)
