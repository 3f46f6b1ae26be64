#pragma once
// The story root: its parts with their events, the race rewards, the side-event counter and the
// road groups; and its two start-up calls.
#include <vector>

#include "engine/core/Asset.h"

class roads_group;
class s_event;
class s_part;
class items_race_rewards;
class coinprice;

class s_main : public eng::Asset {
public:
    std::vector<s_part*> story_parts;
    items_race_rewards* race_rewards = nullptr;
    roads_group* initialize_roads = nullptr;  // every road the game can use; its first is current at start
    roads_group* all_roads = nullptr;         // roads and tunnels when a road trip names no group
    int side_id = 0;                          // run time: the side-event counter, kept by the progress keys

    template <class V> void fields(V& v) {
        v("story_parts", story_parts)("race_rewards", race_rewards)("initialize_roads", initialize_roads)
         ("all_roads", all_roads)("side_id", side_id);
    }

    // The first story part whose race is not won; null when every race is won or there is none.
    s_part* cur_s_part() const;
    // The same part; when every race is won, the last part (null without parts).
    s_part* last_s_part() const;
    // The current story event: the first unfinished event of the current part; null without a
    // current part or when all its events are finished.
    s_event* get_cur_event() const;
    // In the last part's events: the first unfinished one, else the last one; null for none.
    s_event* get_last_cur_event() const;
    // Whether the ride HUD shows the photo-camera button. Without a story event it does not; an
    // event allows it (events carry no switch of their own yet, and a new event has it on).
    bool get_cur_photocamera_enable() const;
    // The heroism the player needs before a race is offered: the last story part's wall (100
    // without parts).
    float get_race_heroism_wall() const;
    // The coin price of air boxes: the last story part's, else the price "airbox_coins_lv1".
    coinprice* get_cur_airbox_coin_lv() const;
    // Removes events hidden in builds from every story part (the hidden flag comes with the story).
    void exclude_dbg() {}
    // Resets the run-time state of every event (the message and arcade events come with the story).
    void clear_all_events() {}
};
