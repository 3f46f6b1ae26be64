#pragma once
// A story bike: the bike model a road trip may put the hero on, taken from the object pool.
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

class s_bike : public eng::Asset {
public:
    eng::Ref<eng::GameObject> prefab;

    template <class V> void fields(V& v) { v("prefab", prefab); }
};
