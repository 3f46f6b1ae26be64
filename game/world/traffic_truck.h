#pragma once
// The one articulated traffic truck (brought onto the road by scripted combat); for now the list
// of the coins on its roof, which a collected coin leaves, its lane and its parts (the cab
// first), which the pool's truck check reads.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class traffic_truck : public eng::Behaviour {
public:
    // One part of the truck: the cab, then the trailers.
    struct _parts {
        eng::Ref<eng::Transform> TR;
        eng::Ref<eng::GameObject> GO;
        template <class V> void fields(V& v) { v("TR", TR)("GO", GO); }
    };

    float line = -1;  // lane: the truck drives at centre-line z + line
    std::vector<eng::Ref<eng::GameObject>> coins;
    std::vector<_parts> parts;
    template <class V> void fields(V& v) { v("line", line)("coins", coins)("parts", parts); }

    // Puts the parts on the road ahead of the hero; the truck's driving comes later.
    void placing(float /*offset*/) {}
    // Takes the roof box and coins off the truck; the roof box comes later.
    void clear_top_loot() {}
};
