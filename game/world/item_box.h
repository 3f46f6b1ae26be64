#pragma once
// A pickup box on the road; for now its state (its taking and flight come with the item boxes).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"

class item_box : public eng::Behaviour {
public:
    // taken: free on the road or a roof; not_taken: carried by an enemy; falling: towards the hero.
    enum class _condition { taken = 0, not_taken = 1, falling = 2 };
    std::string item_name;
    _condition condition = _condition::taken;
    template <class V> void fields(V& v) { v("item_name", item_name)("condition", condition); }
    // A carrier lost the box: it leaves him and falls (its flight comes with the item boxes).
    void set_falling();
};

template <> struct eng::EnumNames<item_box::_condition> {
    static std::vector<std::string> names() { return {"taken", "not_taken", "falling"}; }
};
