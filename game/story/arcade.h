#pragma once
// Arcade mode; for now its (empty) start call, the game-event sink, which ignores the events
// until challenges are counted, the run's level and speed, the best level kept on the device,
// and the HUD texts of the current challenges.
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
    int CURLVL = 0;  // the current level, 0 for the first
    float arcade_speed = 1;
    std::vector<challenge*> challenges;  // shown by the HUD's challenge labels
    template <class V> void fields(V& v) { v("CURLVL", CURLVL)("arcade_speed", arcade_speed)("challenges", challenges); }

    // The best level number reached, kept under "arcade_best" in coded form; 0 when never stored.
    int BESTARCADELVL() const;

    // Texts of challenge number a of `challenges` (a must name one): its localised name, with
    // the localised add_lable before it when set; its goal as a time; its HUD line (the challenge
    // glyph, the name, the goal as count/goal or time, on its own white line with mark_count).
    std::string chg_name_str(int a) const;
    std::string chg_time_str(int index) const;
    std::string chg_str(int a, bool mark_count) const;
};
