#pragma once
// An event button of the place event menu; for now the event it stands for.
#include "engine/core/Behaviour.h"

class s_event;

class s_event_btn_nui : public eng::Behaviour {
public:
    s_event* EVENT = nullptr;
    template <class V> void fields(V& v) { v("EVENT", EVENT); }
};
