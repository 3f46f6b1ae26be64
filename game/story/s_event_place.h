#pragma once
// A place: an event whose asset name is the place's identifier ("s_event_place_motel" ...).
#include "game/story/s_event.h"

class s_event_place : public s_event {
public:
    template <class V> void fields(V& v) { s_event::fields(v); }

    s_event_place* is_place() override { return this; }
};
