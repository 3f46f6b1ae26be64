#include "game/world/traffic_truck.h"

#include "engine/content/Registration.h"

ENG_KIND(traffic_truck)
