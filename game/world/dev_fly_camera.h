#pragma once
// Developer fly-through: moves its object (the main camera, or the rig it sits on) along the
// road's centre line at a set speed, a little above the road, looking ahead. Not game logic:
// the road builder follows the camera while there is no hero, so it takes the hero off the road.
// It also passes each tunnel top as the hero would (the water switched, the top hidden) and
// changes the atmosphere now and then, as a road trip would.
#include "engine/core/Behaviour.h"

class dev_fly_camera : public eng::Behaviour {
public:
    float speed = 20;               // units of road x per second
    float height = 2.2f;            // above the centre line
    float look_ahead = 12;          // how far ahead along the road it looks
    float smooth = 4;               // how quickly the height follows the road (per second)
    float atmosphere_every = 20;    // seconds between atmosphere changes; 0 keeps the atmosphere

    template <class V> void fields(V& v) {
        v("speed", speed)("height", height)("look_ahead", look_ahead)("smooth", smooth)
         ("atmosphere_every", atmosphere_every);
    }

    void lateUpdate() override;

private:
    void drive_road_trip();
    bool placed_ = false;
    float x_ = 0;  // the eye's road x
    float y_ = 0;
    float atm_clock_ = 0;
    bool shuffled_ = false;
    bool started_ = false;
    bool water_switched_ = false;  // the shown tunnel top has been passed
};
