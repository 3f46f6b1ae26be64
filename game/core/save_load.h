#pragma once
// The progress key scheme: the names under which the save store keeps the player's progress, the
// loading at start-up with its rules for missing keys, and the saves by topic or whole.
//
// Keys (booleans as the integers 1 and 0, read as true only for 1):
//   "selected_lang" (int)                    the language column
//   "player_stats_" + statistic (float)      a statistic's count
//   "enable_sound", "enable_music", "enable_shadows", "enable_HD" (int 0/1)
//   "surprize_boxes_culldown" (int)          the race prizes left before a surprise box
//   part + "_race_fin" (int 0/1)             a story part's race is finished
//   part + "_" + event + "_event_fin" | "_cutscene_fin" (int 0/1) | "_cur_roadtrip" (int)
//   "bottle_shooter_score" (float, plain)    the best bottle-shooter score
//   sub-shop + "_" + item (int 0/1)          an item is open (owned)
//   "cur_bike", "cur_biker", "cur_gun" (text) the chosen template objects by name
//   "player_perks_" + perk (int)             a perk's stock
//   "side_id" (int)                          the side-event counter (6 when missing)
//   "new_finished_" + event (int)            an event seen in the place menu: its side number for
//                                            a side event, -1 for any other
//   "cutscene_finished_" + event (int 1)     an event's cut-scene watched
// The road part of an event is never kept.
//   record name + "__X__" + property (float) read by the numeric properties, written by none
//
// A damaged or hand-edited number is never loaded: a value that is not finite, or lies outside
// what the game can earn or set (no count below 0, no statistic above kMaxStoredCount, a race
// level within the bikes' levels), leaves the default standing, with one warning naming the key.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

class s_event;

class save_load : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}

    // Every group in order; nothing at all with the developer switch ignore_save_load.
    void load_all();
    void load_language();
    void load_player_stats();
    void load_sets();
    void load_story();
    void load_bottle_shooter_score();
    void load_shop();
    void load_player_perks();
    void load_side_events();

    // Every group in order; each save only sets keys, the store writes them together.
    void save_all();
    void save_story();
    void save_player_perks();
    void save_shop();
    void save_sets();
    void save_language();
    void save_player_stats();
    void save_bottle_shooter_score();
    void save_side_events();
    void clear_player_prefs();
    // The place menu marks an event seen ("new_finished_" + its name).
    static void save_new_finished(s_event& ev);

    // The most coins (or any other count) the game can earn.
    static constexpr float kMaxStoredCount = 1e9f;
    // A number of the save store: nothing when the key is missing, and nothing with one warning
    // naming the key when the stored value is not finite or lies outside lo..hi.
    static std::optional<float> stored_float(const std::string& key, float lo, float hi);
    static std::optional<int> stored_int(const std::string& key, int lo, int hi);

    static bool int2bool(int i) { return i == 1; }
    static int bool2int(bool b) { return b ? 1 : 0; }

    // The key of a stored property count: record name + "__X__" + property.
    static std::string property_key(const std::string& rec_name, const std::string& property);
    // The same key written into `out` (a kept buffer looks a count up without a string of its own).
    static void write_property_key(const std::string& rec_name, const std::string& property, std::string& out);
};
