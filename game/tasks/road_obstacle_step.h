#pragma once
// The placement step of an obstacle run, shared by the road task and its combat twin: once per
// new road part it lays at most one road item behind the part's start (a slanted row of cones,
// a line of eight coins, a stop barrier or warning sign, a dirt ramp with its sign, or an asphalt
// paver with its sign), paced by a handful of countdowns. The task keeps the countdowns in its
// fields, the combat action in the combat's scratch values; both hand them in here.
#include "engine/math/Vector.h"

// What tells the two runs apart. The defaults are those of the combat action.
struct road_obstacle_rules {
    float x_offset = -20;      // shift of every placement from the part's start
    float cones_spacing = 1;   // distance in x between two cones of a row
    int cones_count_from = 7;  // row length, drawn from..to (inclusive)
    int cones_count_to = 7;
    int spacing = 1;  // the spacing countdown after every placement
    bool hide_coins = false;          // no coin lines, and the coin countdown stands still
    bool hide_tramplins = false;      // no dirt ramps
    bool hide_asphalt_paver = false;  // no pavers
};

// The run's state between road parts. A countdown is due once it is below 0.
struct road_obstacle_countdowns {
    int spacing = 1;      // a new item only while this is 0 or below
    int cone = 0;         // road parts before the next cone row
    float cone_zoff = 0;  // sideways drift per cone of the last row
    int coin = 0;         // road parts before the next coin line
    int cones_count = 7;  // length of the last row drawn
};

namespace road_obstacle_step {

// One road part: works on the part whose start is the road builder's build_road_from. Nothing
// happens (no countdown moves) while that start plus the x offset is not more than 30 ahead of
// the camera rig.
void place(const road_obstacle_rules& rules, road_obstacle_countdowns& state);

// The normal a paver at x lies along: that of the first road surface met from above by a ray
// from 10 over to 10 under the point, else (a miss) that of the road's centre line at x.
eng::Vec3 paver_normal(eng::Vec3 p);

}  // namespace road_obstacle_step
