#pragma once
// The place event menu; for now its event buttons, the selected one, the flag the way back from
// a ride sets, selecting a button and the play button (the carousel, its description and the
// ways play starts an event come with the place screen).
#include <vector>

#include "engine/core/Behaviour.h"

class s_event_btn_nui;

class special_place_slider : public eng::Behaviour {
public:
    eng::Ref<s_event_btn_nui> cur_btn;          // the selected event button, or none
    bool skip_roadtrips_autostart = false;      // while set, opening the menu does not pick an event by itself
    std::vector<eng::Ref<s_event_btn_nui>> btns;  // the event buttons in offer order
    template <class V> void fields(V& v) { v("cur_btn", cur_btn)("skip_roadtrips_autostart", skip_roadtrips_autostart)("btns", btns); }
    template <class M> static void methods(M& m) { m("press_play", &special_place_slider::press_play); }

    // Selects a button: its event counts as seen and it becomes the selected one. `placing`
    // glides it onto the selector (the carousel comes with the place screen).
    void manual_select_cur_btn(s_event_btn_nui* b, bool placing = false);
    // The play button: starts the current story event behind the fader (logged; the selected
    // button's event comes with the carousel).
    void press_play();
};
