#pragma once
// The item-type table (hub field ITS): the coin and heroism types, and every type that can be
// looked up by name.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class item_type;

class item_type_presets : public eng::Behaviour {
public:
    item_type* gold = nullptr;
    item_type* heroism = nullptr;
    std::vector<item_type*> all;

    template <class V> void fields(V& v) { v("gold", gold)("heroism", heroism)("all", all); }

    // The first type in `all` with exactly that name, or null; empty entries are skipped.
    item_type* GET(const std::string& name) const;
};
