/*
 * Hands the tilt state kept in this component to place_tilt; enabling resets all of it but
 * OFFSET_SCALE.
 */
#include "game/screens/nui_special_place_tavern.h"

#include "engine/content/Registration.h"
#include "game/screens/nui_special_place.h"

void nui_special_place_tavern::control_camera() { place_tilt::control_camera(OFFSET_SCALE, OFFSET, OFFSET_GO, DELTA); }

void nui_special_place_tavern::onEnable() { place_tilt::reset(OFFSET, OFFSET_GO, DELTA); }

ENG_KIND(nui_special_place_tavern)
