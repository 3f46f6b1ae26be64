#pragma once
// The daily event: the day's bottle-shooting goal and the developer's seed switches for its draw.
#include "game/story/s_event.h"

class s_event_daily : public s_event {
public:
    int bottle_count = 30;  // the bottles the day's goal asks for
    place_cutscene* bottle_shooter_cs = nullptr;  // kept as authored
    bool dbg_use_random_seed = false;
    bool dbg_use_manual_seed = false;
    int dbg_manual_seed = 0;

    template <class V> void fields(V& v) {
        s_event::fields(v);
        v("bottle_count", bottle_count)("bottle_shooter_cs", bottle_shooter_cs)("dbg_use_random_seed", dbg_use_random_seed)
         ("dbg_use_manual_seed", dbg_use_manual_seed)("dbg_manual_seed", dbg_manual_seed);
    }

    s_event_daily* is_daily() override { return this; }
};
