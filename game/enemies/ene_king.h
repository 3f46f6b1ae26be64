#pragma once
// The king boss, the giant running combatant. For now only the distance he runs at, which the
// HUD's foot warning reads; his run, stamps and attacks come later.
#include "game/enemies/npc.h"

class ene_king : public npc {
public:
    float run_dist = 0;  // the target distance: he aims at the hero's x + run_dist (aim_dist: stamping)

    template <class V> void fields(V& v) {
        npc::fields(v);
        v("run_dist", run_dist);
    }
};
