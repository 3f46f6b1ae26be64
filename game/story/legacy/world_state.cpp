#include "game/story/legacy/world_state.h"

#include "engine/content/Registration.h"
#include "game/shop/coinprice.h"
#include "game/tasks/task_scheme.h"
#include "game/world/loot_controller.h"

ENG_KIND(world_state)
