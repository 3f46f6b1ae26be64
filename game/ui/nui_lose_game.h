#pragma once
// A tap timer for a lose screen: started by hand, it runs 2 s of real time; a tap after the
// first quarter second cuts it short. Finished, its phase rests at -1.
#include "engine/core/Behaviour.h"

class nui_lose_game : public eng::Behaviour {
public:
    float phase = 0;

    template <class V> void fields(V& v) { v("phase", phase); }
    template <class M> static void methods(M& m) {
        m("ManualStart", &nui_lose_game::ManualStart)("ManualUpdate", &nui_lose_game::ManualUpdate);
    }

    void ManualStart() { phase = 0; }
    void ManualUpdate();
};
