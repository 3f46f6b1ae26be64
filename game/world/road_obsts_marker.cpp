#include "game/world/road_obsts_marker.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/player/player.h"

// The marker's transform is in the player's `road_obsts` list while the marker is enabled.
void road_obsts_marker::onEnable() {
    if (player* pl = G::get(&G::PL)) player::add_once(pl->road_obsts, transform());
}

void road_obsts_marker::onDisable() {
    if (player* pl = G::get(&G::PL)) player::remove(pl->road_obsts, transform());
}

void road_obsts_marker::onDestroy() {
    if (player* pl = G::get(&G::PL)) player::remove(pl->road_obsts, transform());
}

ENG_KIND(road_obsts_marker)
