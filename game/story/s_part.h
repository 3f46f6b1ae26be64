#pragma once
// A story part: its events in play order, its race (won or not, run time, kept by the progress
// keys) with the heroism wall before it, and whether side and daily events are offered meanwhile.
#include <vector>

#include "engine/core/Asset.h"
#include "game/shop/coinprice.h"

class s_event;
class s_npc;
class roads_group;

class s_part : public eng::Asset {
public:
    bool race_finished = false;  // run time: the first part whose race is not won is current
    int race_heroism_wall = 100;  // the heroism the player needs before the part's race is offered
    std::vector<s_npc*> race_special_racers;  // the part's race opponents' riders, by index
    roads_group* race_special_roads_group = nullptr;
    std::vector<s_event*> story_part_events;
    bool side_enable = true;
    s_event* side_enable_after = nullptr;  // side events only once this event is finished
    bool daily_enable = true;
    coinprice* airbox_coin_lv = nullptr;  // the coin price of air boxes, read on the last part only

    template <class V> void fields(V& v) {
        v("race_finished", race_finished)("race_heroism_wall", race_heroism_wall)("race_special_racers", race_special_racers)
         ("race_special_roads_group", race_special_roads_group)("story_part_events", story_part_events)
         ("side_enable", side_enable)("side_enable_after", side_enable_after)("daily_enable", daily_enable)
         ("airbox_coin_lv", airbox_coin_lv);
    }

    // Authoring: rewrites the save store so that this part's race is the next thing to play
    // (every event up to and including this part's done, earlier races won, heroism far above
    // any wall). Wipes every other stored progress on purpose.
    void start_race();
};
