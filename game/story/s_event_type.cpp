/*
 * Registers the event button's look, plain data without further logic.
 */
#include "game/story/s_event_type.h"

#include "engine/content/Registration.h"

ENG_KIND(s_event_type)
