#include "game/player/bike_sound_controller.h"

#include "engine/content/Registration.h"
#include "game/player/bike.h"

ENG_KIND(bike_sound_controller)
