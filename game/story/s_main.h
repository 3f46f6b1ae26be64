#pragma once
// The story root; for now the road groups and its two start-up calls (the story parts come later).
#include "engine/core/Asset.h"

class roads_group;

class s_main : public eng::Asset {
public:
    roads_group* initialize_roads = nullptr;  // every road the game can use; its first is current at start
    roads_group* all_roads = nullptr;         // roads and tunnels when a road trip names no group

    template <class V> void fields(V& v) { v("initialize_roads", initialize_roads)("all_roads", all_roads); }

    // Removes events hidden in builds from every story part (there are no parts yet).
    void exclude_dbg() {}
    // Resets the run-time state of every event (there are no events yet).
    void clear_all_events() {}
};
