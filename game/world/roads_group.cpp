#include "game/world/roads_group.h"

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "game/world/road.h"

road* roads_group::GETroad() {
    const int n = static_cast<int>(roads.size());
    if (n == 0) return nullptr;
    // The stored cursor is asset data: bring it into range before stepping from it.
    cur_road %= n;
    if (cur_road < 0) cur_road += n;
    // A step of 1..n-1 never lands on the road served last.
    cur_road += eng::Random::range(1, n);
    if (cur_road >= n) cur_road -= n;
    return roads[static_cast<size_t>(cur_road)];
}

road* roads_group::GETracing_start_road() {
    if (racing_start_roads.empty()) return nullptr;
    road* start = racing_start_roads[static_cast<size_t>(eng::Random::range(0, static_cast<int>(racing_start_roads.size())))];
    for (size_t i = 0; i < roads.size(); ++i)
        if (roads[i] == start) {
            cur_road = static_cast<int>(i);
            return roads[i];
        }
    // A start road that is not one of the group's roads is served as it is; the cursor stays.
    return start;
}

road* roads_group::GETtunnel() {
    if (tunnels.empty()) return nullptr;
    return tunnels[static_cast<size_t>(eng::Random::range(0, static_cast<int>(tunnels.size())))];
}

ENG_KIND(road)
ENG_KIND(roads_group)
