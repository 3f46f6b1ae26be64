#pragma once
// The shop; for now its item wheel and its start-up calls (the sub-shops come later).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class nui_shop_selector;

class nui_shop : public eng::Behaviour {
public:
    eng::Ref<nui_shop_selector> SELECTOR;

    template <class V> void fields(V& v) { v("SELECTOR", SELECTOR); }

    // Orders the bike sub-shop's items by bike level (no sub-shops yet).
    void prepare_bike_list() {}
    // Gives the sub-shops' texts their colours (no sub-shops yet).
    void ManualStart() {}
};
