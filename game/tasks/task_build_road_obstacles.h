#pragma once
// An obstacle run: each new road part gets one road item: a slanted row of cones, a line of eight
// coins, a stop barrier or warning sign, a dirt ramp with its sign, or an asphalt paver with its
// sign. It lasts until the road section ends.
#include "game/tasks/task.h"

class task_build_road_obstacles : public task {
public:
    bool hide_asphalt_paver = false;
    bool hide_coins = false;  // no coin lines, and the coin countdown stands still
    bool hide_tramplins = false;
    int cones_count_from = 7;
    int cones_count_to = 7;  // inclusive
    float cones_spacing = 1;
    int cones_count = 7;    // the row being laid
    int cone_culldown = 0;  // road parts before the next cone row; due below 0
    int coin_culldown = 0;  // road parts before the next coin line; due below 0
    float cone_zoff = 0;    // sideways drift per cone of the current row
    float x_offset = -20;   // shift of every placement from the part's start
    int spacing = 1;        // the spacing countdown after every placement
    int cur_spacing = 1;    // a new item only while this is 0 or below

    template <class V> void fields(V& v) {
        task::fields(v);
        v("hide_asphalt_paver", hide_asphalt_paver)("hide_coins", hide_coins)("hide_tramplins", hide_tramplins)
         ("cones_count_from", cones_count_from)("cones_count_to", cones_count_to)("cones_spacing", cones_spacing)
         ("cones_count", cones_count)("cone_culldown", cone_culldown)("coin_culldown", coin_culldown)("cone_zoff", cone_zoff)
         ("x_offset", x_offset)("spacing", spacing)("cur_spacing", cur_spacing);
    }

    void start_task() override;
    void build_road_task() override;
    void update_task() override {}
    void end_task() override {}

    // The shared placement step on this run's fields.
    void place_items();
};
