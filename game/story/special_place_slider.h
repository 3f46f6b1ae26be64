#pragma once
// The place event menu; for now its selected event button and the flag the way back from a ride
// sets.
#include "engine/core/Behaviour.h"

class s_event_btn_nui;

class special_place_slider : public eng::Behaviour {
public:
    eng::Ref<s_event_btn_nui> cur_btn;      // the selected event button, or none
    bool skip_roadtrips_autostart = false;  // while set, opening the menu does not pick an event by itself
    template <class V> void fields(V& v) { v("cur_btn", cur_btn)("skip_roadtrips_autostart", skip_roadtrips_autostart); }
};
