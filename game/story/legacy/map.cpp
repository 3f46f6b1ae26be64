/*
 * Answers neighbour questions on the graph of roads and links by scanning the three ports of a
 * link or the two ends of a road. Indices outside the lists give 0, and list entries that were
 * never authored read as -1.
 */
#include "game/story/legacy/map.h"

#include "engine/content/Registration.h"
#include "game/story/legacy/race.h"
#include "game/world/theme.h"

ENG_KIND(map)

namespace {
// An entry of a list that authored data may leave short: a missing one reads as no road or link.
int entry(const std::vector<int>& list, int i) { return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : -1; }
}  // namespace

int map::link_count(int link) const {
    if (link < 0 || link >= static_cast<int>(links.size())) return 0;
    int n = 0;
    for (int port = 0; port < 3; ++port)
        if (entry(links[link].roads_port, port) >= 0) ++n;
    return n;
}

// Ports are tried in order 0, 1, 2, so on a full link with two other roads the lower port wins.
int map::link2_road(int link, int road1) const {
    if (link < 0 || link >= static_cast<int>(links.size())) return 0;
    const _link& L = links[link];
    for (int port = 0; port < 3; ++port)
        if (entry(L.roads_port, port) >= 0 && entry(L.roads, port) != road1) return entry(L.roads, port);
    return 0;
}

int map::road2_link(int road, int link1) const {
    if (road < 0 || road >= static_cast<int>(roads.size())) return 0;
    const _road& R = roads[road];
    for (int end = 0; end < 2; ++end)
        if (entry(R.links_port, end) >= 0 && entry(R.links, end) != link1) return entry(R.links, end);
    return 0;
}

int map::link3_road(int link, int road1, int side) const {
    if (link < 0 || link >= static_cast<int>(links.size())) return 0;
    const _link& L = links[link];
    int i = 0;
    for (int port = 0; port < 3; ++port)
        if (entry(L.roads_port, port) >= 0 && entry(L.roads, port) == road1) {
            i = port;
            break;
        }
    // Stepping on from port 2 gives 3, which wraps to 0; stepping back from port 0 gives -1, which
    // wraps to 2.
    int j = i + side;
    if (j >= 3) j = 0;
    if (j < 0) j = 2;
    return entry(L.roads, j);
}

// The marks are copied from blocked, so a later change to that flag shows only after another call.
void map::clear_astar() {
    for (_road& r : roads) r.astar = r.blocked ? -2 : -1;
}
