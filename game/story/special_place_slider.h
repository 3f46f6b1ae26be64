#pragma once
// The place event menu; for now its selected event button.
#include "engine/core/Behaviour.h"

class s_event_btn_nui;

class special_place_slider : public eng::Behaviour {
public:
    eng::Ref<s_event_btn_nui> cur_btn;  // the selected event button, or none
    template <class V> void fields(V& v) { v("cur_btn", cur_btn); }
};
