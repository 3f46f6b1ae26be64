#include "game/story/special_place_slider.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"

void special_place_slider::manual_select_cur_btn(s_event_btn_nui* b, bool) {
    if (!b) return;
    if (b->EVENT) b->EVENT->new_finished = true;
    if (cur_btn.get() == b) return;
    cur_btn = b;
}

void special_place_slider::press_play() {
    s_event_btn_nui* b = cur_btn.get();
    if (!b || !b->EVENT) return;
    eng::Log::info("press_play");
    eng::Log::info("place menu: play " + b->EVENT->name + " (starting events waits for the place screen)");
}

ENG_KIND(special_place_slider)
