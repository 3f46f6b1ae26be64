#pragma once
// The meteor particle effect's blast maker: each collision of one of its particles with the
// world becomes an explosion at the collision point that spares the enemies. It works by itself,
// so meteors already in the air still explode after the rain that launched them has ended.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

class meteor : public eng::Behaviour {
public:
    eng::Ref<eng::ParticleSystem> particleLauncher;  // the meteor effect; its own object's when unset
    // The records of the collision being handled, refilled at each one. Run-time only: it starts
    // empty in every copy, so it is no content field.
    std::vector<eng::ParticleCollisionEvent> collisionEvents;

    template <class V> void fields(V& v) { v("particleLauncher", particleLauncher); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // One collision of a meteor particle: its records become one blast each.
    void on_particle_collision(const eng::ParticleCollisionEvent& e);

    // The blast of a meteor strike.
    static constexpr float kBlastRange = 1.7f;
    static constexpr float kBlastXoffset = -1;
};
