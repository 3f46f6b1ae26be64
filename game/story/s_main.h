#pragma once
// The story root: the message events, the story parts with their events, the arcade, side, place,
// daily, race and surprise events, the race rewards and the road groups; the queries every other
// part of the game asks of the story, and its two start-up calls.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"

class roads_group;
class s_event;
class s_event_place;
class s_event_race;
class s_part;
class items_race_rewards;
class coinprice;

class s_main : public eng::Asset {
public:
    // messages_events
    std::vector<s_event*> messages;
    // story_events
    std::vector<s_part*> story_parts;
    // arcade_event
    s_event* arcade = nullptr;
    // side_events
    int side_id = 1;  // run time: the side number; 6 when progress loads without a saved one
    std::vector<s_event*> all_sides;
    // places_events
    std::vector<s_event*> places;  // every entry is a place
    // daily_events
    std::vector<s_event*> dailies;
    s_event* next_daily_msg = nullptr;
    // races_events
    s_event_race* race_template = nullptr;
    s_event* race_low_heroism = nullptr;
    s_event* race_prize = nullptr;
    items_race_rewards* race_rewards = nullptr;
    // surprize_event
    s_event* surprize_ev = nullptr;
    // builder
    roads_group* initialize_roads = nullptr;  // every road the game can use; its first is current at start
    roads_group* all_roads = nullptr;         // roads and tunnels when a road trip names no group
    std::vector<roads_group*> all_roadgroups;  // what seeded road trips and races draw from

    template <class V> void fields(V& v) {
        v("messages", messages)("story_parts", story_parts)("arcade", arcade)("side_id", side_id)("all_sides", all_sides)
         ("places", places)("dailies", dailies)("next_daily_msg", next_daily_msg)("race_template", race_template)
         ("race_low_heroism", race_low_heroism)("race_prize", race_prize)("race_rewards", race_rewards)
         ("surprize_ev", surprize_ev)("initialize_roads", initialize_roads)("all_roads", all_roads)
         ("all_roadgroups", all_roadgroups);
    }
    template <class M> static void methods(M& m) {
        m("exclude_dbg", &s_main::exclude_dbg)("clear_all_events", &s_main::clear_all_events);
    }

    // A log line per change of the current event, per story save and per load (--log-story).
    static inline bool log_story = false;
    // Whether a story line is worth building: the switch is on and the log sends the line somewhere
    // (a benchmark keeping to errors builds none).
    static bool logs_story() { return log_story && eng::Log::infoWanted(eng::LogTopic::Story); }

    // The first story part whose race is not won; null when every race is won or there is none.
    s_part* cur_s_part() const;
    // The same part; when every race is won, the last part (null without parts).
    s_part* last_s_part() const;
    // The current story event: the first event of the current part that is not finished. An event
    // whose skip rule holds (a non-consumable named, or its item opened) is marked finished, the
    // story saved and the walk goes on, all in this call. Null without a current part or when every
    // event is finished.
    s_event* get_cur_event() const;
    // In the last part's events: the first unfinished one, else the last one; null for none. No
    // skip rule applies here.
    s_event* get_last_cur_event() const;
    // The side event a side number picks: all_sides at ID mod n, taken in 0..n-1 for negative
    // numbers too; null without side events.
    s_event* get_side_by_ID(int ID) const;
    // The place whose asset name is `name`, or null.
    s_event_place* get_place_event(const std::string& name) const;
    // Switches of the current event. The shop, the photo camera, the place's hero and the hangar's
    // plane read the last part's current event; trial mode and interstitials read the running
    // event unless there is none or it is a place. Without an event each gives a new event's value.
    bool get_cur_shop_upgrade_enable() const;
    bool get_cur_game_trial_mode() const;
    bool get_cur_game_no_interstitial() const;
    bool get_cur_photocamera_enable() const;
    bool get_cur_hide_place_biker() const;
    bool get_cur_visible_plane_in_angar() const;
    // The heroism the player needs before a race is offered: the last story part's wall (100
    // without parts).
    float get_race_heroism_wall() const;
    // The coin price of air boxes: the last story part's, else the price "airbox_coins_lv1".
    coinprice* get_cur_airbox_coin_lv() const;
    // At start-up: removes the events hidden in builds from every story part.
    void exclude_dbg();
    // At start-up: resets the cursor of every message event, every story-part event and the arcade
    // event (places, dailies, sides and the race are prepared when offered).
    void clear_all_events();
private:
    // The log line of the current part and the event last looked up, its label and rewards.
    void log_cursor() const;
    // The event running the switches of trial mode and interstitials.
    const s_event* running_or_last_event() const;
    mutable const s_event* logged_event_ = nullptr;  // the current event the log last named
    mutable bool logged_once_ = false;
};
