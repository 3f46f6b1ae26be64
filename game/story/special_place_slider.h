#pragma once
// The place event menu; for now the flag the way back from a ride sets.
#include "engine/core/Behaviour.h"

class special_place_slider : public eng::Behaviour {
public:
    bool skip_roadtrips_autostart = false;  // while set, opening the menu does not pick an event by itself

    template <class V> void fields(V& v) { v("skip_roadtrips_autostart", skip_roadtrips_autostart); }
};
