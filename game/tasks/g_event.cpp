/*
 * Registers the g_event asset kind; its single field is declared in the header.
 */
#include "game/tasks/g_event.h"

#include "engine/content/Registration.h"

ENG_KIND(g_event)
