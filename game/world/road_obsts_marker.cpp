#include "game/world/road_obsts_marker.h"

#include "engine/content/Registration.h"

// The registry itself is the player's `road_obsts` list; until the player carries it there is
// nothing to enter.
void road_obsts_marker::onEnable() {}

void road_obsts_marker::onDisable() {}

void road_obsts_marker::onDestroy() {}

ENG_KIND(road_obsts_marker)
