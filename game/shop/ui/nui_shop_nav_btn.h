#pragma once
// The buttons that open the shop from a place and lead back out of it, and the coin label that
// leads to the coin packs. Screen templates cannot
// point at the interface controller of the scene, so their buttons call this component, which
// asks the hub's controller.
#include "engine/core/Behaviour.h"

class nui_shop_nav_btn : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}
    template <class M> static void methods(M& m) {
        m("press_mmenu2shop", &nui_shop_nav_btn::press_mmenu2shop)("press_exit_shop", &nui_shop_nav_btn::press_exit_shop)(
            "press_add_coins_btn", &nui_shop_nav_btn::press_add_coins_btn);
    }
    void press_mmenu2shop();
    void press_exit_shop();
    void press_add_coins_btn();
};
