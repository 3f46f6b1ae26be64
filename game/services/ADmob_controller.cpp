#include "game/services/ADmob_controller.h"

#include "engine/content/Registration.h"

ENG_KIND(ADmob_controller)
