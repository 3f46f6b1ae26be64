#include "game/story/s_roadtrip.h"

#include "engine/content/Registration.h"
#include "game/shop/item.h"
#include "game/world/loot_controller.h"
#include "game/world/road.h"
#include "game/world/roads_group.h"
#include "game/world/theme_atmosphere.h"

ENG_KIND(s_roadtrip)
