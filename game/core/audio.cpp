#include "game/core/audio.h"

#include "engine/content/Registration.h"

ENG_KIND(audio)
