#include "game/world/car_turn_lights.h"

#include "engine/content/Registration.h"

ENG_KIND(car_turn_lights)
