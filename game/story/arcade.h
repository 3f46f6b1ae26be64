#pragma once
// Arcade mode: an endless ride of the story's arcade event divided into levels. Each completed
// road section is a step of level progress; at the level's boss score the next task point starts
// one of the level's boss tasks, and beating it begins the next level, a little faster. Levels
// come from LVLS in order, then from LoopLVL in a cycle. The component holds the level lists,
// the run's level, progress and speed, the heroism reward of an arcade finish, the best level
// kept on the device, the game-event sink and the HUD texts of the current challenges. The rules that move the run live in the
// progress state (game_state's arcade operations).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

class challenge;
class coinprice;
class g_event;
class task;
class world_state;

class arcade : public eng::Behaviour {
public:
    void ManualStart() {}
    // The game-event sink every reporter calls. A reported name clears the current combat's
    // requested challenge of that name, wins the running road trip when it is the trip's win
    // event and loses it when it is one of its fail events (the finish or fail screen shows),
    // unless an end screen is already up. It always answers false, so no reporter depends on it.
    // A view, so that a fixed event name passed every pick-up builds no string; a missing asset
    // reports nothing.
    bool challenge_event(std::string_view name);
    bool challenge_event(const g_event* ev);
    bool check_story_event(std::string_view name);
    // One level: its name, the road sections to complete before its boss is due, and the boss
    // tasks one of which is drawn when it is.
    struct _LV {
        std::string name;       // becomes cur_id when the level is entered by a level-up
        world_state* WS = nullptr;  // the world state authored with the level; unread
        int boss_score = 0;
        std::vector<task*> bosses;

        _LV() = default;
        _LV(std::string n, int score, std::vector<task*> b = {}) : name(std::move(n)), boss_score(score), bosses(std::move(b)) {}
        template <class V> void fields(V& v) { v("name", name)("WS", WS)("boss_score", boss_score)("bosses", bosses); }
    };

    float arcade_heroism = 200;               // base of the heroism line of an arcade finish
    float arcade_heroism_lvl_greater = 1.25f;  // its growth per level
    std::string cur_id;                       // the level entered by this run's last level-up; empty after a reset
    std::string lost_by;  // the fail event that last ended a road trip on the fail screen (runtime; the screen takes it)
    int CURLVL = 0;  // the current level, 0 for the first
    float arcade_speed = 1;                   // the hero bike's speed factor in an arcade event
    float CURLVLprogress = 0;          // road sections completed in the current level, up to its boss score
    bool skip_addLVLprogress = false;  // the next section end counts nothing (set at every level-up)
    bool arcade2story = false;         // authored switch, unread
    std::vector<task*> boss_tasks;     // dealt anew, shuffled, as the first boss of the first levels at every reset
    std::vector<_LV> LVLS;             // the levels in order
    std::vector<_LV> LoopLVL;          // played in a cycle once LVLS is used up
    std::vector<std::string> debug_add;       // authored, unread
    std::vector<challenge*> challenges;  // shown by the HUD's challenge labels
    std::vector<challenge*> challenges2remove;  // authored, unread
    std::vector<challenge*> all_challenges;     // authored, unread
    std::vector<coinprice*> rewards_costs;      // authored, unread
    template <class V> void fields(V& v) {
        v("arcade_heroism", arcade_heroism)("arcade_heroism_lvl_greater", arcade_heroism_lvl_greater)("cur_id", cur_id)
         ("CURLVL", CURLVL)("arcade_speed", arcade_speed)("CURLVLprogress", CURLVLprogress)
         ("skip_addLVLprogress", skip_addLVLprogress)("arcade2story", arcade2story)("boss_tasks", boss_tasks)
         ("LVLS", LVLS)("LoopLVL", LoopLVL)("debug_add", debug_add)("challenges", challenges)
         ("challenges2remove", challenges2remove)("all_challenges", all_challenges)("rewards_costs", rewards_costs);
    }

    // The best level number reached (1-based), kept under "arcade_best" in coded form; 0 when
    // never stored.
    int BESTARCADELVL() const;
    // The best level kept in the save store, none without one (or with a damaged one).
    static std::optional<int> stored_best_level();
    // Stores CURLVL + 1 as the best level when it beats the stored one.
    void updateBESTARCADELVL();

    // Gaps in the authored level data (more boss tasks than levels, a level without bosses, no
    // loop levels past the ordered ones) are logged once per game, not at every reset or frame.
    mutable bool warned_boss_tasks = false;
    mutable bool warned_no_bosses = false;
    mutable bool warned_no_loop = false;

    // Texts of challenge number a of `challenges` (a must name one): its localised name, with
    // the localised add_lable before it when set; its goal as a time; its HUD line (the challenge
    // glyph, the name, the goal as count/goal or time, on its own white line with mark_count).
    // The middle form names the challenge in its progress message: the "_short" identifier when
    // short_middle_name is set and there is no add_lable.
    static std::string chg_name_str(const challenge* CH);
    static std::string chg_name_str_middle(const challenge* CH);
    std::string chg_name_str(int a) const;
    std::string chg_time_str(int index) const;
    std::string chg_str(int a, bool mark_count) const;
};
