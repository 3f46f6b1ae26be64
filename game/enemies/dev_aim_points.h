#pragma once
// Developer switch: puts the hero's aim point of one kind ("gun_aiming", "bomb_aiming" or
// "jump_aiming") in front of him again and again while he rides, so that the aiming move can be
// played and watched without a combat. Added by the command line's --aim KIND, or placed in a
// scene; off in the shipped scene.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class biker;

class dev_aim_points : public eng::Behaviour {
public:
    std::string kind = "gun_aiming";
    float interval = 3;  // game seconds of riding between two aimings
    float timer = 0;

    // For the capture aim, a rider to leap at: an enemy on his bike brought in `target_ahead`
    // ahead of the hero a second before the aim point shows, riding on the autopilot.
    std::string target_rider = "biker_nomad";
    std::string target_bike = "bike_dune";
    float target_ahead = 6;
    eng::Ref<biker> target;

    template <class V> void fields(V& v) {
        v("kind", kind)("interval", interval)("timer", timer);
        v("target_rider", target_rider)("target_bike", target_bike)("target_ahead", target_ahead)("target", target);
    }

    void update() override;

private:
    void bring_target(biker* H);
};
