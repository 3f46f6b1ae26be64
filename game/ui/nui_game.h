#pragma once
// The ride HUD; for now the flags and calls the ride reads and makes (its buttons, indicators
// and counters come later).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class nui_ene_gun_aiming;

class nui_game : public eng::Behaviour {
public:
    bool exit_tavern = false;
    eng::Ref<nui_ene_gun_aiming> ENE_GUN_AIMING;  // the enemy-aim indicator
    template <class V> void fields(V& v) { v("exit_tavern", exit_tavern)("ENE_GUN_AIMING", ENE_GUN_AIMING); }
    // The ride begins: the road builder's holds are released and its special scheme cleared.
    void start_game();
    void enable_holdable(bool /*b*/) {}
    // A holdable button is frozen by a script (none exist yet).
    bool is_holded() const { return false; }
};
