#pragma once
// The opened surprise box: each time it is shown it uses one stocked surprise and grants either a
// perk of the player's perk records or a handful of coins.
#include "engine/core/Behaviour.h"

class airbox_surprize_dead : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}
    void onEnable() override;
    // Grants the reward of draw i (0..14): perk record i while there is one, else coins.
    void grant(int draw);
};
