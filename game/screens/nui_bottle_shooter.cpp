/*
 * Registers the component's kind, which adds no fields or behaviour.
 */
#include "game/screens/nui_bottle_shooter.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_bottle_shooter)
