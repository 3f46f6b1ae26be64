#pragma once
// The perk roulette, the component of the screen group "roulette_perks": before the ride of an
// event with the perk wheel the player spends a held perk on it, and the roulette then starts the
// ride. Until the wheel is built, showing the group starts the ride at once, with no perk spent.
#include "engine/core/Behaviour.h"

class perks_roulette : public eng::Behaviour {
public:
    template <class M> static void methods(M& m) { m("start_ride", &perks_roulette::start_ride); }

    // The ride starts after the roulette: the perks reach the hero, the road builder's ride starts,
    // and (outside a race) the "game" group shows with the hero's bike riding.
    void start_ride();
    // After a grant of the perk-shop inspector: the slots laid out again with the same perks
    // (only while the roulette's group is current).
    void update_after_shop() {}
};
