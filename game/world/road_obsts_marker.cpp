/*
 * Keeps this transform in the player's road_obsts from enable until disable or destruction;
 * without a registered player, each of the three handlers does nothing.
 */
#include "game/world/road_obsts_marker.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/player/player.h"

void road_obsts_marker::onEnable() {
    if (player* PL = G::get(&G::PL)) player::add_once(PL->road_obsts, transform());
}

void road_obsts_marker::onDisable() {
    if (player* PL = G::get(&G::PL)) player::remove(PL->road_obsts, transform());
}

void road_obsts_marker::onDestroy() {
    if (player* PL = G::get(&G::PL)) player::remove(PL->road_obsts, transform());
}

ENG_KIND(road_obsts_marker)
