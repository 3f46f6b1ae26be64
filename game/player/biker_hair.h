#pragma once
// Swings a hair bone (a ponytail, a scarf) in the wind of the ride: a point trails the rider
// within one unit, its offset across and up and the bike's speed drive a sinusoidal flutter; at
// standstill the bone returns to its rest pose. A passenger's hair flutters with the carrying
// bike's speed; a driver who carries a passenger keeps his hair at rest.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class biker;

class biker_hair : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> TR;  // the hair bone (own transform, set at start)
    eng::Vec3 start_euler;        // its local Euler angles at start (rest pose)
    eng::Ref<biker> BIKER;        // the rider the hair belongs to
    eng::Vec3 lerp_pos;           // a point trailing the rider
    float speed_go = 0;           // smoothed speed factor, 0..2
    float hair_timer = 0;         // phase of the flutter, within 0..1000
    float wind_force = 0;         // smoothed strength of the wind, 0..1

    template <class V> void fields(V& v) {
        v("TR", TR)("start_euler", start_euler)("BIKER", BIKER)("lerp_pos", lerp_pos)("speed_go", speed_go)
         ("hair_timer", hair_timer)("wind_force", wind_force);
    }

    void start() override;
    void update() override;

private:
    // The speed factor of the bike that carries the rider: 0.065 x its forward speed, 0..2.
    float ride_speed(const biker& B) const;
    // The rest pose as a rotation, made again only when start_euler is not the one it was made from.
    const eng::Quat& rest_pose();
    eng::Quat rest_;
    eng::Vec3 rest_from_;
    bool rest_made_ = false;
};
