#pragma once
// An item of the shop; for now its open flags and template.
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

class item_perk;
class item_perk_shop;

class item : public eng::Asset {
public:
    bool open = false;
    bool preopen = false;
    eng::Ref<eng::GameObject> prefab;
    virtual ~item() = default;
    // The item as a perk, or null.
    virtual item_perk* is_perk() { return nullptr; }
    // The item as a coin pack of the perk shop, or null.
    virtual item_perk_shop* is_perk_shop() { return nullptr; }

    template <class V> void fields(V& v) { v("open", open)("preopen", preopen)("prefab", prefab); }
};
