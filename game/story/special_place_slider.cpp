#include "game/story/special_place_slider.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_event_btn_nui.h"

void special_place_slider::manual_select_cur_btn(s_event_btn_nui* b, bool) {
    if (!b) return;
    if (b->EVENT) b->EVENT->new_finished = true;
    if (cur_btn.get() == b) return;
    cur_btn = b;
}

void special_place_slider::press_play() {
    // Until the carousel offers the place's events, Play rides the current story event.
    s_main* story = G::get(&G::STORY);
    s_event* ev = story ? story->get_cur_event() : nullptr;
    eng::Log::info("press_play");
    if (!ev) {
        eng::Log::info("place menu: no current story event to play");
        return;
    }
    eng::Log::info("place menu: play " + ev->name + " (the current story event)");
    if (event_controller* EVENT = G::get(&G::EVENT)) EVENT->start_event_fader(ev);
}

ENG_KIND(special_place_slider)
