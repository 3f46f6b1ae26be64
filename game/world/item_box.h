#pragma once
// A pickup box on the road (its taking and flight come with the item boxes).
#include "engine/core/Behaviour.h"

class item_box : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}
};
