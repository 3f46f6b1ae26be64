#pragma once
// A side event: drawn by side number from its pools of road trips and winning game events.
#include <vector>

#include "game/story/s_event.h"

class s_event_side : public s_event {
public:
    int side_ID = 0;  // run time: the side number it was last prepared with
    std::vector<s_roadtrip*> side_roadtrips;
    std::vector<g_event*> target_g_events;
    bool dbg_use_random_seed = false;
    bool dbg_use_manual_seed = false;
    int dbg_manual_seed = 0;

    template <class V> void fields(V& v) {
        s_event::fields(v);
        v("side_ID", side_ID)("side_roadtrips", side_roadtrips)("target_g_events", target_g_events)
         ("dbg_use_random_seed", dbg_use_random_seed)("dbg_use_manual_seed", dbg_use_manual_seed)
         ("dbg_manual_seed", dbg_manual_seed);
    }

    s_event_side* is_side() override { return this; }
};
