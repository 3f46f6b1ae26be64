#include "game/story/place.h"

#include "engine/content/Registration.h"
#include "engine/audio/AudioClipAsset.h"
#include "game/core/soundUnit.h"

void place::reset() { timer_look_at = 0; }
void place::start_inplace() {}
void place::update_inplace() {}
void place::onEnable() { speed_up = 1; }

ENG_KIND(place)
