#include "game/story/special_place_slider.h"

#include "engine/content/Registration.h"

ENG_KIND(special_place_slider)
