#pragma once
// The fail screen of a road trip, the component of the screen group "fail_roadtrip". It titles
// the loss ("-the_end-" in arcade mode, "-failure-" otherwise), stops the hero's ride and slows
// the world to a standstill over a second of real time. An arcade ride that collected coins has
// them counted up on the screen and booked into the player's gold (a lost story ride's coins are
// dropped); then the buttons show. Everything here runs on real time, since the screen itself
// takes the time scale down to 0.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}
class get_string;

class fail_roadtrip : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> arcade_gold_GO;  // the collected-gold panel (arcade only)
    eng::Ref<eng::Text> arcade_gold_add;       // its text
    float arcade_gold_phase = 0;               // -1..0 the wait before the count, 0..1 the count
    std::vector<eng::Ref<eng::GameObject>> btnsGOS;  // the screen's buttons, shown and hidden together
    eng::Ref<eng::Text> failureTXT;                  // the title
    eng::Ref<get_string> lineSTR;                    // the line under it: what was lost, and why where known
    float timer = 1;               // the game's time scale while the screen shows
    int ap_sound = 0;              // frames since the opening, for the entry sound
    float set_btns_culldown = 0.5f;  // real seconds before the buttons show

    static constexpr const char* kEntrySound = "fin_screeen_fail";

    template <class V> void fields(V& v) {
        v("arcade_gold_GO", arcade_gold_GO)("arcade_gold_add", arcade_gold_add)("arcade_gold_phase", arcade_gold_phase)
         ("btnsGOS", btnsGOS)("failureTXT", failureTXT)("lineSTR", lineSTR)("timer", timer)("ap_sound", ap_sound)("set_btns_culldown", set_btns_culldown);
    }
    template <class M> static void methods(M& m) {
        m("restart_event", &fail_roadtrip::restart_event)("game_to_main_menu", &fail_roadtrip::game_to_main_menu);
    }

    void set_btns(bool on);
    // The screen opens: the message window goes, the title is set, the gold panel shows for an
    // arcade ride with coins, the buttons wait, the hero's bike stops and the loss is reported.
    void onEnable() override;
    // On real time: the entry sound on the second frame, the gold count-up (or the buttons'
    // wait), and the time scale ramped toward 0.
    void update() override;
    // The restart button: the event controller starts the running event again behind the fader
    // (a screen's buttons reach the scene's managers through the hub).
    void restart_event();
    // The leave button: the interface controller's way out of the ride, back to the place.
    void game_to_main_menu();

private:
    // One frame of the arcade gold count-up; true once it is done (saved, lines reset).
    void count_arcade_gold(float udt);
    void show_buttons();
    // The buttons take a press only from the frame after they appeared: a press made before (one
    // meant for the offer that this screen replaced) must not restart or leave the ride unread.
    bool press_taken(const char* what) const;
    std::int64_t buttons_frame_ = -1;  // the frame the buttons appeared in; -1 while hidden
    // The part of the collected-gold line already booked into the gold statistic by this screen.
    // It outlives a closing of the screen, so that a reopened count-up books only the rest.
    int gold_booked_ = 0;
    int gold_shown_ = -1;  // the count the gold text shows; -1 before the first count
};
