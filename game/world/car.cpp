#include "game/world/car.h"

#include "engine/content/Registration.h"

ENG_KIND(car)
