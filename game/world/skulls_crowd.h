#pragma once
// The judge of one skull effect ("skulls_crowd" or "skulls_crowd_coins"). It moves nothing itself:
// after each frame's updates it looks at the effect's live skulls (at most 100 a frame). A skull
// within reach of the hero rider hits him (bones fly, the camera shakes, his bike spins out, the
// coin variant adds its price to the ride's gold); one the hero has left 5 behind is missed; one
// that meets an enemy bursts on it, harmlessly. Hits and misses go to the challenge sink.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/particles/Particle.h"

namespace eng {
class ParticleSystem;
}
class coinprice;
class g_event;
class soundUnit;

class skulls_crowd : public eng::Behaviour {
public:
    static constexpr int max_judged = 100;        // skulls judged per frame; the rest wait
    static constexpr float hit_range = 1.0f;      // from the hero rider
    static constexpr float miss_behind = 5.0f;    // x behind the hero rider
    static constexpr float rider_range = 1.0f;    // from an enemy with a rider
    static constexpr float no_rider_range = 1.25f;  // from an enemy without one (a jeep)

    soundUnit* hit_sound = nullptr;  // at a hit or a burst
    g_event* hit_event = nullptr;
    g_event* miss_event = nullptr;
    eng::Ref<eng::ParticleSystem> particleLauncher;  // the skull effect judged
    // The working copy of the judged skulls, sized once so that judging allocates nothing. Run-time
    // only, so no field.
    std::vector<eng::Particle> m_particles;
    coinprice* add_coin = nullptr;  // when set, a hit adds its value to the ride's gold

    template <class V> void fields(V& v) {
        v("hit_sound", hit_sound)("hit_event", hit_event)("miss_event", miss_event)("particleLauncher", particleLauncher)
         ("add_coin", add_coin);
    }

    skulls_crowd() { m_particles.reserve(max_judged); }

    void lateUpdate() override { judge(); }
    // One look at the live skulls: hits, misses and bursts; ended skulls leave the effect.
    void judge();

private:
    void hit(eng::Vec3 hero_pos);
    void burst(eng::Vec3 at);
    // Bones and a red flash at Q, and the hit sound there.
    void bones_at(eng::Vec3 Q);
};
