#pragma once
// The daily event: the day's bottle-shooting goal and the developer's seed switches for its draw,
// and the two save-store keys that hold the day's attempts.
#include <string>

#include "game/story/s_event.h"

class s_event_daily : public s_event {
public:
    int bottle_count = 30;  // the bottles the day's goal asks for
    place_cutscene* bottle_shooter_cs = nullptr;  // kept as authored
    bool dbg_use_random_seed = false;
    bool dbg_use_manual_seed = false;
    int dbg_manual_seed = 0;

    template <class V> void fields(V& v) {
        s_event::fields(v);
        v("bottle_count", bottle_count)("bottle_shooter_cs", bottle_shooter_cs)("dbg_use_random_seed", dbg_use_random_seed)
         ("dbg_use_manual_seed", dbg_use_manual_seed)("dbg_manual_seed", dbg_manual_seed);
    }

    s_event_daily* is_daily() override { return this; }
    // Draws the day's goal from `seed` (the day of the year): the same goal all day long. An
    // untouched day (all three attempts left) shows the daily as new at every rebuild of the menu.
    void special_add_btn_prepare(int seed) override;

    // The day on which the attempts were last refilled, as "dd/MM/yyyy".
    static constexpr const char* date_key = "daily_date";
    // The day's bottle-shooting attempts left, 0..3.
    static constexpr const char* attempts_key = "daily_attempts";
    static constexpr int attempts_per_day = 3;
    // On a day other than the stored one (or none stored): three attempts and today's date are
    // written. True when it refilled. The daily button asks every frame.
    static bool refill_on_new_day();
    // The place menu's check when it is built: the refill above, then a stored count above three
    // (not one the game writes) is taken as zero.
    static void check_keys();
    // The attempts left today, as stored.
    static int attempts_left();
    // True when the store holds today's date and all three attempts.
    static bool untouched_today();
};
