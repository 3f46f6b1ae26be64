#pragma once
// The add-coins panel of the overlay group "add_coins": each time it opens it shows the paid ways
// to coins, hides the free ones, and offers the arcade's way only during an arcade level or on the
// map.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class nui_add_coins_manager : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> arcade_holder;       // hidden whenever the panel opens
    eng::Ref<eng::GameObject> arcade_paid_holder;  // shown during an arcade level or on the map
    std::vector<eng::Ref<eng::GameObject>> free2play;  // hidden whenever the panel opens
    std::vector<eng::Ref<eng::GameObject>> paid;       // shown whenever the panel opens

    template <class V> void fields(V& v) {
        v("arcade_holder", arcade_holder)("arcade_paid_holder", arcade_paid_holder)("free2play", free2play)("paid", paid);
    }
    template <class M> static void methods(M& m) {
        m("btn_earn_in_arcade", &nui_add_coins_manager::btn_earn_in_arcade)("press_get_coins", &nui_add_coins_manager::press_get_coins);
    }

    // Closes the panel (also the panel's close button).
    void btn_earn_in_arcade();
    // The panel's coins button: the interface controller's add-coins navigation (a button of a
    // template cannot bind to the scene's controller itself).
    void press_get_coins();
    void onEnable() override;
};
