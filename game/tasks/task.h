#pragma once
// A task asset. Everything that happens on the road besides riding runs as a task: the running
// tasks are private copies of their assets, held in the task controller's two slots (the active
// and the held one). The kinds override the steps they need; the base does nothing.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

class task_combat;
class task_racing;
class task_special_place;

class task : public eng::Asset {
public:
    std::vector<std::string> tags;  // the photo camera adds "spec_photo_" + each tag while the task runs
    bool strict_start_end = true;   // a knocked-off hero's time runs down; put back, he starts at speed 10
    int on_road_counter = 0;        // road parts built while the task runs (raised below 10000 by the road builder)
    eng::Color COLOR{0, 0, 0, 0};   // editor colour; nothing reads it
    bool car_loot_enable = true;    // traffic cars may carry a roof item box
    bool car_turn_enable = true;    // traffic cars may change lanes
    bool standart_tasks_while_holded = true;  // while held, the road-trip part's task may still start
    task* original_task = nullptr;  // removed from the controller's `tasks` on a successful finish

    ~task() override = default;
    template <class V> void fields(V& v) {
        v("tags", tags)("strict_start_end", strict_start_end)("on_road_counter", on_road_counter)("COLOR", COLOR)
         ("car_loot_enable", car_loot_enable)("car_turn_enable", car_turn_enable)
         ("standart_tasks_while_holded", standart_tasks_while_holded)("original_task", original_task);
    }

    // A spare copy, made at a ride's start for a task the ride may start, makes now what it would
    // otherwise make as it starts mid-ride (room for its lists, copies of what it hands out).
    virtual void prepare_spare() {}
    // Active slot: once when a copy enters it, after each new road part, once a frame, and once
    // when the slot is finished.
    virtual void start_task() {}
    virtual void build_road_task() {}
    virtual void update_task() {}
    virtual void end_task() {}
    // Held slot: the same four, plus the road section's task point and the braking into a place.
    virtual void hold_start_task() {}
    virtual void hold_check_road_task() {}
    virtual void hold_build_road_task() {}
    virtual void update_holded_task() {}
    virtual void hold_place_task() {}
    virtual void hold_end_task() {}
    // The task itself as one of the kinds others ask for, else null.
    virtual task_special_place* get_task_special_place() { return nullptr; }
    virtual task_combat* get_task_combat() { return nullptr; }
    virtual task_racing* get_task_racing() { return nullptr; }
    // A number of the task (a race's laps less one); 0 for the others.
    virtual int get_task_int() { return 0; }
};

// A task that does nothing: it keeps its slot until it is finished or replaced (a rest between
// the road's busier tasks).
class task_simple : public task {
public:
    template <class V> void fields(V& v) { task::fields(v); }
    void start_task() override {}
    void build_road_task() override {}
    void update_task() override {}
    void end_task() override {}
};
