#pragma once
// A group of roads a road trip draws from: its roads in turn, racing start roads and tunnels.
#include <vector>

#include "engine/core/Asset.h"
#include "game/world/road.h"

class roads_group : public eng::Asset {
public:
    int cur_road = 0;  // index in `roads` of the road served last (kept at run time)
    std::vector<road*> roads;
    std::vector<road*> racing_start_roads;
    std::vector<road*> tunnels;

    template <class V> void fields(V& v) {
        v("cur_road", cur_road)("roads", roads)("racing_start_roads", racing_start_roads)("tunnels", tunnels);
    }

    // The next road of the group; never the previous one when the group has two or more.
    // Null for an empty group.
    road* GETroad();
    // A random racing start road; the next GETroad continues after it.
    road* GETracing_start_road();
    // A random tunnel road.
    road* GETtunnel();
};
