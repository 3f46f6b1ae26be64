#include "game/story/arcade_event_info_controller.h"

#include "engine/content/Registration.h"

ENG_KIND(arcade_event_info_controller)
