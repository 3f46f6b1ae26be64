/*
 * Runs the shared tilt view on this screen's own vectors, resetting them on each enable whatever
 * group came before.
 */
#include "game/screens/nui_special_place_airport.h"

#include "engine/content/Registration.h"
#include "game/screens/nui_special_place.h"

void nui_special_place_airport::control_camera() { place_tilt::control_camera(OFFSET_SCALE, OFFSET, OFFSET_GO, DELTA); }

void nui_special_place_airport::onEnable() { place_tilt::reset(OFFSET, OFFSET_GO, DELTA); }

ENG_KIND(nui_special_place_airport)
