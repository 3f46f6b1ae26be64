#pragma once
// The road crack of the king's sword blow (pool ring "sword_crack_road"): from its switch-on it
// runs along +x at 1.65 times the hero bike's speed (at least 20) with a particle trail and a
// looping rumble, shakes the camera the more the nearer it is to the hero, knocks the riding hero
// off when it reaches him and holds off the world-origin reset while it runs. Once it is 5 ahead
// of the hero it stops emitting, its rumble fades, and 5 s later it switches itself off.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

class sword_crack_road : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::ParticleSystem> PS;  // the trail, emitting while the crack runs
    float hide_timer = 0;              // 0 while running; then seconds since it stopped (from 0.01)
    float speed = 0;                   // units per second along +x, taken at switch-on
    eng::Ref<eng::AudioSource> AS;     // the rumble, fading out once the crack has stopped

    template <class V> void fields(V& v) { v("TR", TR)("PS", PS)("hide_timer", hide_timer)("speed", speed)("AS", AS); }

    void onEnable() override;
    void update() override;
};
