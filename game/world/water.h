#pragma once
// The water plane under the road: after the frame's updates it stands just under the lowest
// road near the hero, and drops far below before the tunnel at the end of a dry road.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/world/theme.h"

class water : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> TR;
    float waterSCALE = 1;
    eng::Ref<theme> cur_theme;  // the theme whose water is shown
    float lowest_p = 0;

    template <class V> void fields(V& v) { v("TR", TR)("waterSCALE", waterSCALE)("cur_theme", cur_theme)("lowest_p", lowest_p); }

    void lateUpdate() override;
};
