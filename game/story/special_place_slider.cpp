#include "game/story/special_place_slider.h"

#include "engine/content/Registration.h"
#include "game/story/s_event_btn_nui.h"

ENG_KIND(special_place_slider)
