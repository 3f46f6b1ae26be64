#pragma once
// An arcade challenge: its asset name is both its game-event name and its localisation
// identifier. It holds the goal of each challenge level and the progress toward it; the HUD
// prints it through the arcade's challenge texts. Its counting entry is kept for the challenges'
// own use, but the game-event sink does not hand events to it: during a ride the counters keep
// their authored values.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"

class challenge : public eng::Asset {
public:
    enum class _challange_type { collect_count_x = 0, achive_time_x = 1 };

    bool short_middle_name = false;
    std::string add_lable;  // localisation id put before the name, or empty
    _challange_type TYPE = _challange_type::collect_count_x;
    std::vector<float> lvls_count;  // the goal of each level
    std::string info;
    float cur_count = 0;
    int lvl = 0;
    int queue_culldown = 0;
    float info_culldown = 0;
    float info_culldown_current = 0;
    bool in_a_single_run = false;

    template <class V> void fields(V& v) {
        v("short_middle_name", short_middle_name)("add_lable", add_lable)("TYPE", TYPE)("lvls_count", lvls_count)("info", info)
         ("cur_count", cur_count)("lvl", lvl)("queue_culldown", queue_culldown)("info_culldown", info_culldown)
         ("info_culldown_current", info_culldown_current)("in_a_single_run", in_a_single_run);
    }

    // The goal of the current level: element `lvl` of lvls_count, the last one past the end; 0
    // for an empty list.
    float need_count() const;
    // One reported game event: a collect challenge counts a report of its own name (a progress
    // message, or the finish when the goal is reached); a time challenge is reached by its name
    // followed by the goal as text. False when the event is not this challenge's or the goal was
    // already reached.
    bool check_event(std::string_view ev_name);
    // The challenge is completed: its sound, flash and finish text; the hero is shielded from
    // hits for a second; the progress becomes the goal.
    void end();
};

template <> struct eng::EnumNames<challenge::_challange_type> {
    static std::vector<std::string> names() { return {"collect_count_x", "achive_time_x"}; }
};
