#pragma once
// Developer switch: puts the hero's aim point of one kind ("gun_aiming", "bomb_aiming" or
// "jump_aiming") on the road in front of him again and again while he rides, with an enemy rider
// ahead to aim at, so that the aiming can be played and watched without a combat. The marker is
// kept on the hero's own line until he rides through it. Added by the command line's --aim KIND,
// or placed in a scene; off in the shipped scene.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class biker;

class dev_aim_points : public eng::Behaviour {
public:
    std::string kind = "gun_aiming";
    float interval = 3;  // game seconds of riding between two aimings
    float timer = 0;
    float place_ahead = 12;  // where the marker is put, ahead of the hero; he reaches it about `interval` in

    // The rider to aim at: an enemy on his bike brought in `target_ahead` ahead of the hero with
    // the marker, riding on the autopilot.
    std::string target_rider = "biker_nomad";
    std::string target_bike = "bike_dune";
    float target_ahead = 6;
    eng::Ref<biker> target;

    template <class V> void fields(V& v) {
        v("kind", kind)("interval", interval)("timer", timer)("place_ahead", place_ahead);
        v("target_rider", target_rider)("target_bike", target_bike)("target_ahead", target_ahead)("target", target);
    }

    void update() override;

private:
    void bring_target(biker* H);
    void place(biker* H);
};
