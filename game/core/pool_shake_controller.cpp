#include "game/core/pool_shake_controller.h"

#include "engine/content/Registration.h"

ENG_KIND(pool_shake_controller)
