#pragma once
// Developer switch behind `duskrover --perk NAME=COUNT`: on the first frame of the ride, after
// the scene's start has reset it, gives the hero each named perk's road-trip bonus as a perk
// roulette or a perk button would, and refreshes the hero (life, labels, shield, bike values).
// Then it switches itself off. Not game logic: a way to see a perk at work without its screens.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class dev_perks : public eng::Behaviour {
public:
    struct _perk {
        std::string name;
        int count = 0;
        template <class V> void fields(V& v) { v("name", name)("count", count); }
    };
    std::vector<_perk> perks;

    template <class V> void fields(V& v) { v("perks", perks); }

    void update() override;
};
