#pragma once
// A story character: the rider model it brings to the road (a race opponent, the hero's stand-in
// for a road trip) and the passenger model that may ride behind the hero.
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

class s_npc : public eng::Asset {
public:
    eng::Ref<eng::GameObject> prefab;            // the rider model
    eng::Ref<eng::GameObject> backbiker_prefab;  // the passenger model
    bool is_cutscene_hero = false;               // cut-scenes copy the hero's rider instead of prefab

    template <class V> void fields(V& v) {
        v("prefab", prefab)("backbiker_prefab", backbiker_prefab)("is_cutscene_hero", is_cutscene_hero);
    }
};
