#pragma once
// An in-ride camera cut-scene that a combat action plays. For now what the combat and the camera
// read of it: its clock and whether it has played to its end (its parts come with the story).
#include "engine/core/Asset.h"

class s_roadtrip_cutscene : public eng::Asset {
public:
    float timer = 0;        // seconds played
    bool finished = false;  // played to its end
    template <class V> void fields(V& v) { v("timer", timer)("finished", finished); }

    // Starts it from its beginning; for now it has no parts, so it is over at once.
    void clear() {
        timer = 0;
        finished = true;
    }
    // One frame of the cut-scene, run by the camera rig in the "combat_cutscene" mode.
    void update() {}
};
