#pragma once
// The list of every perk of the game (asset "perks_group", editor menu "dr3/perks/perks_group");
// the perk roulette offers these when a road trip names no perks of its own.
#include <vector>

#include "engine/core/Asset.h"

class item_perk;

class perks_group : public eng::Asset {
public:
    std::vector<item_perk*> preks;

    template <class V> void fields(V& v) { v("preks", preks); }
};
