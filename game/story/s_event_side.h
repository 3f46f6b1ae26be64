#pragma once
// A side event: drawn by side number from its pools of road trips and winning game events.
#include <string>
#include <vector>

#include "game/story/s_event.h"

class s_event_side : public s_event {
public:
    int side_ID = 0;  // run time: the side number it was last prepared with
    std::vector<s_roadtrip*> side_roadtrips;
    std::vector<g_event*> target_g_events;
    bool dbg_use_random_seed = false;
    bool dbg_use_manual_seed = false;
    int dbg_manual_seed = 0;

    template <class V> void fields(V& v) {
        s_event::fields(v);
        v("side_ID", side_ID)("side_roadtrips", side_roadtrips)("target_g_events", target_g_events)
         ("dbg_use_random_seed", dbg_use_random_seed)("dbg_use_manual_seed", dbg_use_manual_seed)
         ("dbg_manual_seed", dbg_manual_seed);
    }

    s_event_side* is_side() override { return this; }
    // Draws the event's road trip and its winning game event from `seed` (the story's side
    // number), and its label from that event. Data it cannot be drawn from leaves it unprepared
    // (logged): see can_be_offered.
    void special_add_btn_prepare(int seed) override;
    // Whether the event has what its preparation draws into: a first road trip, and no empty
    // entry in its pools. The place menu offers no side event that fails this.
    bool can_be_offered() const { return data_fault().empty(); }
    // What is wrong with the event's data, or empty.
    std::string data_fault() const;
    // The label of a target: the localised identifier part of its name, the rest of the name and
    // the localised "seconds" ("$Skulls:  30 sec"), or its whole name localised.
    static std::string target_label(const g_event& target);
};
