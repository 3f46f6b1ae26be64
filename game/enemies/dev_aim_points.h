#pragma once
// Developer switch: puts the hero's aim point of one kind ("gun_aiming", "bomb_aiming" or
// "jump_aiming") in front of him again and again while he rides, so that the aiming move can be
// played and watched without a combat. Added by the command line's --aim KIND, or placed in a
// scene; off in the shipped scene.
#include <string>

#include "engine/core/Behaviour.h"

class dev_aim_points : public eng::Behaviour {
public:
    std::string kind = "gun_aiming";
    float interval = 3;  // game seconds of riding between two aimings
    float timer = 0;

    template <class V> void fields(V& v) { v("kind", kind)("interval", interval)("timer", timer); }

    void update() override;
};
