#pragma once
// A race event: the race task that runs held for the whole ride, the opponents' riders and bikes
// by index, and the lap count. Its road trip passes part 0, a racing start road, once per lap.
#include <string>
#include <vector>

#include "game/story/s_event.h"

class task;
class s_npc;
class item;
class roads_group;
class s_main;

class s_event_race : public s_event {
public:
    task* race_task = nullptr;               // started in the held slot when the race starts
    std::vector<s_npc*> standart_opponents;  // the racers' riders where the story part names none
    std::vector<item*> current_bikes;        // the racers' bikes, by index
    int total_laps = 1;
    int current_lap = 0;  // run time
    bool dbg_use_random_seed = false;
    bool dbg_use_manual_seed = false;
    int dbg_manual_seed = 0;

    template <class V> void fields(V& v) {
        s_event::fields(v);
        v("race_task", race_task)("standart_opponents", standart_opponents)("current_bikes", current_bikes)
         ("total_laps", total_laps)("current_lap", current_lap)("dbg_use_random_seed", dbg_use_random_seed)
         ("dbg_use_manual_seed", dbg_use_manual_seed)("dbg_manual_seed", dbg_manual_seed);
    }

    s_event_race* is_race() override { return this; }
    // The race task enters the held slot and prepares the race.
    void special_start_event() override;
    // Draws the race anew (laps, extra parts, roads, sides, opponents' bikes) from a seed that
    // stays the same until a race is won. Data it cannot draw from (no story, no first road trip,
    // no roads group with roads and racing start roads) leaves the race as it was: logged, false,
    // and the place menu does not offer it.
    bool generate_race();
    // What keeps the race from being generated, or empty.
    std::string data_fault() const;
    // The race in one line: seed, laps, parts (road and side) and bikes.
    std::string describe() const;

private:
    // The roads group the race draws from: the current story part's own, else null (drawn from
    // the story's groups).
    static roads_group* special_roads_group(const s_main& story);
};
