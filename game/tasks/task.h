#pragma once
// A task asset: the running tasks are copies held in the task controller's two slots. The kinds
// override the steps they need; the base does nothing.
#include "engine/core/Asset.h"

class task_combat;
class task_special_place;

class task : public eng::Asset {
public:
    int on_road_counter = 0;     // raised by the road builder after each part while the ride runs
    bool car_loot_enable = true;  // traffic cars may carry a roof item box
    bool car_turn_enable = true;  // traffic cars may change lanes
    bool strict_start_end = false;

    ~task() override = default;
    template <class V> void fields(V& v) {
        v("on_road_counter", on_road_counter)("car_loot_enable", car_loot_enable)("car_turn_enable", car_turn_enable)
         ("strict_start_end", strict_start_end);
    }

    // The task itself when it is a combat / a special-place task, else null.
    virtual task_combat* get_task_combat() { return nullptr; }
    virtual task_special_place* get_task_special_place() { return nullptr; }
    // Once, when a copy enters the active slot; once, when it leaves it finished.
    virtual void start_task() {}
    virtual void end_task() {}
    // Places the task's content on the road builder's range of the part just built.
    virtual void build_road_task() {}
    virtual void hold_build_road_task() {}
    // Per-frame steps in the active and in the held slot.
    virtual void update_task() {}
    virtual void update_holded_task() {}
    virtual void hold_check_road_task() {}
};
