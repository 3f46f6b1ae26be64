#pragma once
// The one articulated traffic truck (brought onto the road by scripted combat).
#include "engine/core/Behaviour.h"

class traffic_truck : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}
};
