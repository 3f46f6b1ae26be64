#pragma once
// The top bar of the pause screen and of the shop, with its Back button: in the pause screen it
// asks whether to leave the ride, in the shop it leaves the shop.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class nui_menu_top : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> back_btn;  // the Back button

    template <class V> void fields(V& v) { v("back_btn", back_btn); }
    template <class M> static void methods(M& m) {
        m("check_pause_back_btn", &nui_menu_top::check_pause_back_btn)("press_back_btn", &nui_menu_top::press_back_btn);
    }

    // In the pause screen of a story event that starts at once (no place to go back to), Back is
    // hidden. It is never shown again here.
    void check_pause_back_btn();
    void press_back_btn();
};
