#pragma once
// Developer switches the road and the start-up read; all off in the shipped scene.
#include "engine/core/Behaviour.h"

class debug : public eng::Behaviour {
public:
    bool disable_traffic = false;
    bool disable_coins = false;
    bool force_hold_road = false;
    bool realtime_update_theme = false;
    bool info_when_xoffset = false;
    bool autoplay = false;
    // Writes the developer's seed keys into the save store (there are none yet).
    void add_to_player_prefs() {}

    template <class V> void fields(V& v) { v("disable_traffic", disable_traffic)("disable_coins", disable_coins)("force_hold_road", force_hold_road)("realtime_update_theme", realtime_update_theme)("info_when_xoffset", info_when_xoffset)("autoplay", autoplay); }
};
