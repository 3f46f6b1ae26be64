#include "game/story/s_event_btn_nui.h"

#include "engine/content/Registration.h"
#include "game/story/s_event.h"

ENG_KIND(s_event_btn_nui)
