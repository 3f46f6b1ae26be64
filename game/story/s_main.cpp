#include "game/story/s_main.h"

#include "engine/content/Registration.h"
#include "game/shop/items_race_rewards.h"
#include "game/story/s_part.h"
#include "game/world/roads_group.h"

ENG_KIND(s_main)
