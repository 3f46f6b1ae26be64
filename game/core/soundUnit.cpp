/*
 * Registers the soundUnit asset kind, whose data sits in its header.
 */
#include "game/core/soundUnit.h"

#include "engine/content/Registration.h"

ENG_KIND(soundUnit)
