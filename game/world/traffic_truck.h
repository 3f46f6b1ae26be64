#pragma once
// The one articulated traffic truck (brought onto the road by scripted combat); for now the list
// of the coins on its roof, which a collected coin leaves.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class traffic_truck : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> coins;
    template <class V> void fields(V& v) { v("coins", coins); }
};
