#pragma once
// The fail screen of a road trip, the component of the screen group "fail_roadtrip": it titles
// the loss, stops the hero's ride and, after a short wait, shows its buttons.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class fail_roadtrip : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> arcade_gold_GO;  // the collected-gold panel (arcade only)
    eng::Ref<eng::Text> arcade_gold_add;
    float arcade_gold_phase = 0;
    std::vector<eng::Ref<eng::GameObject>> btnsGOS;  // the screen's buttons, shown and hidden together
    eng::Ref<eng::Text> failureTXT;                  // the title
    float timer = 1;
    int ap_sound = 0;
    float set_btns_culldown = 0.5f;  // real seconds before the buttons show

    template <class V> void fields(V& v) {
        v("arcade_gold_GO", arcade_gold_GO)("arcade_gold_add", arcade_gold_add)("arcade_gold_phase", arcade_gold_phase)
         ("btnsGOS", btnsGOS)("failureTXT", failureTXT)("timer", timer)("ap_sound", ap_sound)("set_btns_culldown", set_btns_culldown);
    }
    template <class M> static void methods(M& m) { m("game_to_main_menu", &fail_roadtrip::game_to_main_menu); }

    void set_btns(bool on);
    // The screen opens: the message window goes, the title is set, the buttons wait.
    void onEnable() override;
    // Counts the buttons' wait down on real time.
    void update() override;
    // The leave button: the interface controller's way out of the ride (a screen's buttons
    // reach the scene's managers through the hub).
    void game_to_main_menu();
};
