#pragma once
// Markers of the world-origin reset: a transform moved back with the world, and a particle
// system whose live particles are moved back. Both are listed by the road builder while enabled.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include "engine/particles/ParticleSystem.h"

class xpos_reset : public eng::Behaviour {
public:
    eng::Event offsetEV;  // raised after the transform has been moved
    eng::Ref<eng::Transform> TR;

    template <class V> void fields(V& v) { v("offsetEV", offsetEV)("TR", TR); }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Enters the builder's list once the hub exists (waiting physics steps until it does).
    eng::Routine register_when_ready();
};

class xpos_prts : public eng::Behaviour {
public:
    eng::Ref<eng::ParticleSystem> particleLauncher;

    template <class V> void fields(V& v) { v("particleLauncher", particleLauncher); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // Moves the live particles back by the builder's xoffset_max.
    void Xoffset();
    // Moves every live particle of a world-space system back by `dx` along x, in place. Particles
    // of a local-space system move with their transform already.
    static void shift_particles(eng::ParticleSystem* ps, float dx);

private:
    eng::Routine register_when_ready();
};
