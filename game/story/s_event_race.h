#pragma once
// A race event: the race task that runs held for the whole ride, the opponents' riders and bikes
// by index, and the lap count. Its road trip passes part 0, a racing start road, once per lap.
#include <vector>

#include "game/story/s_event.h"

class task;
class s_npc;
class item;

class s_event_race : public s_event {
public:
    task* race_task = nullptr;               // started in the held slot when the race starts
    std::vector<s_npc*> standart_opponents;  // the racers' riders where the story part names none
    std::vector<item*> current_bikes;        // the racers' bikes, by index
    int total_laps = 1;
    int current_lap = 0;  // run time

    template <class V> void fields(V& v) {
        s_event::fields(v);
        v("race_task", race_task)("standart_opponents", standart_opponents)("current_bikes", current_bikes)
         ("total_laps", total_laps)("current_lap", current_lap);
    }

    s_event_race* is_race() override { return this; }
    // The race task enters the held slot and prepares the race.
    void special_start_event() override;
    // Draws the race anew (laps, extra parts, roads, sides, opponents' bikes) from a seed that
    // stays the same until the player progresses.
    void generate_race();
};
