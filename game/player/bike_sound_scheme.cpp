/*
 * Registers the sound scheme as a content kind; it holds data alone.
 */
#include "game/player/bike_sound_scheme.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/content/Registration.h"
#include "game/core/soundUnit.h"

ENG_KIND(bike_sound_scheme)
