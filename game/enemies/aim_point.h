#pragma once
// An aim point of the hero (gun, bomb or capture jump); for now its timers and kind.
#include <string>

#include "engine/core/Behaviour.h"

class aim_point : public eng::Behaviour {
public:
    std::string group_name;
    float start_aim_timer = 0;
    float end_aim_timer = 0;
    template <class V> void fields(V& v) { v("group_name", group_name)("start_aim_timer", start_aim_timer)("end_aim_timer", end_aim_timer); }
};
