#pragma once
// A blinking text: on for half of each sine cycle of real time, time_scale radians per second.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class nui_blink_object : public eng::Behaviour {
public:
    eng::Ref<eng::Text> TEXT;
    float time_scale = 1;
    float time = 0;  // radians, wrapped into 0 .. 10 x time_scale

    template <class V> void fields(V& v) { v("TEXT", TEXT)("time_scale", time_scale)("time", time); }

    void onEnable() override;
    void update() override;
};
