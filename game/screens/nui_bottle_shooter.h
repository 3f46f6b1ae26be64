#pragma once
// The daily bottle shooter played on the cut-scene stage; the game itself comes later.
#include "engine/core/Behaviour.h"

class nui_bottle_shooter : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}
};
