#pragma once
// A tab of the shop screen: its press opens its sub-shop through the shop. The tabs live in their
// own template, so they reach the shop through the hub rather than a scene reference.
#include <string>

#include "engine/core/Behaviour.h"

class nui_shop_tab : public eng::Behaviour {
public:
    std::string subshop;  // the sub-shop this tab opens

    template <class V> void fields(V& v) { v("subshop", subshop); }
    template <class M> static void methods(M& m) { m("press", &nui_shop_tab::press); }

    void press();
};
