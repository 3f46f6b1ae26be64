#pragma once
// An element that switches itself off: a hidden group only clears its status, and the element
// goes off in its own step, so that a group hidden and shown again in one frame leaves it on.
#include "engine/core/Behaviour.h"

class nui_element : public eng::Behaviour {
public:
    bool status = true;  // false: switch off in the next step
    float phase = 0;
    template <class V> void fields(V& v) { v("status", status)("phase", phase); }
    void update() override;
};
