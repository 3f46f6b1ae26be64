#pragma once
// The one highway speed sign; hidden until a scripted combat prepares it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class highway_speed_switcher : public eng::Behaviour {
public:
    bool monitor_heroxpos = false;
    eng::Ref<eng::Transform> TR;

    template <class V> void fields(V& v) { v("monitor_heroxpos", monitor_heroxpos)("TR", TR); }

    // "high" or "normal": shows the sign waiting for the hero.
    void prepare(const std::string& MODE);
};
