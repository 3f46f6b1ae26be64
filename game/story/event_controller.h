#pragma once
// The event runner: holds the running event and the place to return to. It has no per-frame work;
// the road builder, the theme controller, the screens and the menus call it.
//
// Starting an event (event_controller.cpp): behind the fader, with a change of place, as a restart
// of the running event, or as the way back to a place; the start itself puts the game into the
// state of the event's current road trip.
// Road-trip progress (event_controller_progress.cpp): what the road builder asks at a section's
// task point, end and tunnel; the bookkeeping of a won road trip and the step to the next one.
#include <string>

#include "engine/core/Behaviour.h"

class s_event;
class s_roadtrip;
class road;

class event_controller : public eng::Behaviour {
public:
    s_event* current = nullptr;  // the running event; null until the first start, never cleared
    std::string last_place;      // the place event to return to

    template <class V> void fields(V& v) { v("current", current)("last_place", last_place); }
    template <class M> static void methods(M& m) {
        m("restart_event", &event_controller::restart_event);
    }

    // ---- Starting an event ----------------------------------------------------------------------
    // The fader covers the screen; at full black EV starts.
    void start_event_fader(s_event* EV);
    // Moves to the place event EV (it becomes last_place) behind the fader and starts it.
    void change_place(s_event* EV);
    // Starts the event that is current when the fader has covered the screen.
    void restart_event();
    // Takes the game to a place: an immediately starting story event, an unwatched autostart
    // cut-scene's place, last_place, or "s_event_place_motel". fast: the screen is black at once.
    void start_event_fader_place(bool fast);
    void start_event_fader_place() { start_event_fader_place(false); }
    // Starts EV at its current road trip (a place event at its first).
    void start_event(s_event* EV);
    // The theme controller changes to the road of the current part (or a drawn one).
    void set_roadtrip_theme();
    // The running event's current road trip, or null.
    s_roadtrip* get_cur_roadtrip();
    // Sets up the hero's rider, bike and passenger for the current road trip.
    void prepare_hero();

    // ---- Road-trip progress ---------------------------------------------------------------------
    // Starts the task at a road section's task point (no task active): a due arcade boss, else
    // the part's task, with a held task's road check first.
    void check_roadtrip_part_task();
    // True while the road must hold for the finish or fail screen.
    bool wait_4_fin_screen();
    // The tunnel laid between two road sections.
    road* get_tunnel();
    // At the end of a road section: the part index moves on and the part's road is set.
    void next_roadtrip_part();
    // The side of the current road-trip part (0 rnd, 1 normal, 2 invert); 0 outside the parts or
    // for a part without a road.
    int cur_road_trip_part_side();
    // The current part's road, else a drawn one.
    road* cur_road();
    // The next road of the road trip's roads group, else of the story's all_roads.
    road* rnd_road();
    // A road trip is won: the counter moves on, a finished event does its race and side
    // bookkeeping, and all progress is saved.
    void fin_roadtrip();
    // After the finish screen: into the event's next road trip, or the event ends at its place.
    void next_roadtrip();
    // The next road trip begins on the road being ridden.
    void drive_next_rtp();
    // The story's side_id moves on by 1 to 5.
    void next_side();
    // True when an event is current and its report_hero_damage switch is set (analytics reads it).
    bool report_hero_damage() const;

private:
    // A fresh ride on the current road without an event (developer runs).
    void start_ride();
    bool restarting_ = false;  // the start under way replays the current road trip after a loss
};
