#pragma once
// The ride HUD; for now the flags and calls the ride reads and makes, and the holdable buttons a
// script can freeze (its other buttons, indicators and counters come later).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Button;
}

class nui_ene_gun_aiming;

class nui_game : public eng::Behaviour {
public:
    bool exit_tavern = false;
    eng::Ref<nui_ene_gun_aiming> ENE_GUN_AIMING;  // the enemy-aim indicator
    std::vector<eng::Ref<eng::Button>> holdable_btns;  // buttons a script can freeze
    template <class V> void fields(V& v) {
        v("exit_tavern", exit_tavern)("ENE_GUN_AIMING", ENE_GUN_AIMING)("holdable_btns", holdable_btns);
    }
    // The ride begins: the road builder's holds are released and its special scheme cleared.
    void start_game();
    // Makes every holdable button interactable (true) or frozen (false).
    void enable_holdable(bool b);
    // At least one holdable button is frozen.
    bool is_holded() const;
};
