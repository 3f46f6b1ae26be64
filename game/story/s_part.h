#pragma once
// A story part: its events and whether its race is finished (run time, kept by the progress keys).
#include <vector>

#include "engine/core/Asset.h"
#include "game/shop/coinprice.h"

class s_event;
class s_npc;

class s_part : public eng::Asset {
public:
    std::vector<s_event*> story_part_events;
    bool race_finished = false;  // run time
    int race_heroism_wall = 100;  // the heroism the player needs before the part's race is offered
    coinprice* airbox_coin_lv = nullptr;  // the coin price of air boxes from this part on
    std::vector<s_npc*> race_special_racers;  // the part's race opponents' riders, by index

    template <class V> void fields(V& v) {
        v("story_part_events", story_part_events)("race_finished", race_finished)("race_heroism_wall", race_heroism_wall)("airbox_coin_lv", airbox_coin_lv)
         ("race_special_racers", race_special_racers);
    }
};
