#include "game/enemies/aim_point.h"

#include "engine/content/Registration.h"

ENG_KIND(aim_point)
