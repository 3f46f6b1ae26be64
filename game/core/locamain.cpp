/*
 * Registers the master text asset and its parts as content kinds.
 */
#include "game/core/locamain.h"

#include "engine/content/Registration.h"

ENG_KIND(locamain)
ENG_KIND(locapart)
