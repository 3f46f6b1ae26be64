#pragma once
// The event runner; for now the queries and calls the road and the start-up make of it.
#include <string>

#include "engine/core/Behaviour.h"

class s_event;
class s_roadtrip;
class road;

class event_controller : public eng::Behaviour {
public:
    s_event* current = nullptr;  // the running event, or null
    std::string last_place;

    template <class V> void fields(V& v) { v("current", current)("last_place", last_place); }

    // The running event's current road trip, or null.
    s_roadtrip* get_cur_roadtrip();
    // The side of the current road-trip part (0 rnd, 1 normal, 2 invert); 0 without a running
    // event, outside the part list, or for a part without a road.
    int cur_road_trip_part_side();
    // Starts the ride of the current event from part 0 of its current road trip (for a race a
    // racing start road of the trip's roads group), its road tasks drawn from the trip's task
    // scheme (the standard one when it names none), switches the mission label on outside a race,
    // then runs the event's own start step (a race holds its race task). Without a current event
    // only the road tasks are drawn afresh.
    void start_event();
    // Starts the task at a road section's task point. A held task (not on a place road) has its
    // say first: the next road task starts only when no task became active meanwhile and the held
    // task lets standard tasks run beside it. The parts' own tasks and the arcade bosses come with
    // the story; the developer's --task starts instead at the first task point.
    void check_roadtrip_part_task();
    // True while the finish or fail screen is the current screen group: the road is held.
    bool wait_4_fin_screen();
    // Advances the running event to its next road-trip part and sets that part's road.
    void next_roadtrip_part();
    // A tunnel road: of the current road trip's group, else of the story's all_roads.
    road* get_tunnel();
    // The current road trip is finished: the event moves on to its next road trip.
    void fin_roadtrip();
    // Rides on after a finished road trip: into the event's next road trip, else back to a place.
    void next_roadtrip();
    // True when an event is current and its report_hero_damage switch is set (analytics reads it).
    bool report_hero_damage() const;
    // Starts the current place (the last place, "s_event_place_motel" when none).
    void start_event_fader_place(bool fast);

private:
    // A fresh ride on the current road: the road tasks drawn afresh, the ride reset by showing
    // "game", the road's start flag set.
    void start_ride();
};
