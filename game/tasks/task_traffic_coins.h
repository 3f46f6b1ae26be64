#pragma once
// The traffic road task: after each road part of its section, once the part lies more than 30
// ahead of the camera, it sends the theme's next free car onto the part just built, or lays a
// line of ten coins there every fourth or fifth part. It ends with its section.
#include "game/tasks/task.h"

class task_traffic_coins : public task {
public:
    bool hide_coins = false;     // no coin lines (the countdown then stands still)
    bool hide_car_loot = false;  // authoring only: the cars' roof boxes follow car_loot_enable
    int coin_culldown = 0;       // road parts before the next coin line; due below 0

    template <class V> void fields(V& v) {
        task::fields(v);
        v("hide_coins", hide_coins)("hide_car_loot", hide_car_loot)("coin_culldown", coin_culldown);
    }

    void start_task() override;
    void build_road_task() override;
    void update_task() override {}
    void end_task() override {}
};
