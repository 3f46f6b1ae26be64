#pragma once
// Arcade mode; for now its (empty) start call, the game-event sink, which ignores the events
// until challenges are counted, the run's level, progress and speed, the level list with each
// level's boss score, the best level kept on the device, and the HUD texts of the current
// challenges.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

class challenge;

class arcade : public eng::Behaviour {
public:
    void ManualStart() {}
    // A view, so that a fixed event name passed every pick-up builds no string.
    void challenge_event(std::string_view /*name*/) {}
    // One level: its name and the road sections to complete before its boss is due (the boss
    // tasks come with arcade mode).
    struct _LV {
        std::string name;
        int boss_score = 0;
        template <class V> void fields(V& v) { v("name", name)("boss_score", boss_score); }
    };

    int CURLVL = 0;  // the current level, 0 for the first
    float arcade_speed = 1;
    float CURLVLprogress = 0;          // road sections completed in the current level, up to its boss score
    bool skip_addLVLprogress = false;  // the next section end counts nothing (set at every level-up)
    std::vector<_LV> LVLS;             // the levels in order
    std::vector<_LV> LoopLVL;          // played in a cycle once LVLS is used up
    std::vector<challenge*> challenges;  // shown by the HUD's challenge labels
    template <class V> void fields(V& v) {
        v("CURLVL", CURLVL)("arcade_speed", arcade_speed)("CURLVLprogress", CURLVLprogress)
         ("skip_addLVLprogress", skip_addLVLprogress)("LVLS", LVLS)("LoopLVL", LoopLVL)("challenges", challenges);
    }

    // The best level number reached, kept under "arcade_best" in coded form; 0 when never stored.
    int BESTARCADELVL() const;

    // Texts of challenge number a of `challenges` (a must name one): its localised name, with
    // the localised add_lable before it when set; its goal as a time; its HUD line (the challenge
    // glyph, the name, the goal as count/goal or time, on its own white line with mark_count).
    std::string chg_name_str(int a) const;
    std::string chg_time_str(int index) const;
    std::string chg_str(int a, bool mark_count) const;
};
