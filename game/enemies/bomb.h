#pragma once
// A pooled bomb (pool ring "bomb"). An enemy's bomb is lobbed: it flies under gravity, bounces on
// the road, keeps pace with the ride for a while and bursts when the hero comes level with it or
// its fuse has run out. The hero's bomb is rolled: it races along just above the road, drifts
// toward the first target of a well-aimed throw, and bursts on an enemy it passes, at the road's
// edge, or where it drops after its fuse. A bomb is held while its transform has a parent (a
// rider's hand) and flies free once it has none. Every enabled bomb is listed in player.bombs.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

#include "engine/particles/ParticleSystem.h"

class bomb : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::ParticleSystem> TRAIL;  // smoke trail: a particle trail switched on and off and cleared
    eng::Ref<eng::Transform> glow;       // shown on an enemy's bomb
    // Enemy bomb: velocity in units per second. Hero bomb: the throw direction, moved at 40 a second.
    eng::Vec3 VEL{};
    float old_cam_x = 0;   // the camera's x in the previous frame
    eng::Vec3 angVel{};    // spin: x about its up axis, y about its left axis, degrees per second
    float b_timer = 2;     // the fuse, seconds; counts only while the bomb flies free
    eng::Vec3 Vfrom{};
    eng::Vec3 corrector{};      // hero bomb: drift toward the first target, per second of real time
    bool use_corrector = false; // hero bomb: the throw was aimed within 10 degrees of the first target
    eng::Vec3 lineV3{};         // the road centre-line point at the bomb's x, this frame
    bool ene = false;           // an enemy's bomb

    template <class V> void fields(V& v) {
        v("TR", TR)("TRAIL", TRAIL)("glow", glow)("VEL", VEL)("old_cam_x", old_cam_x)("angVel", angVel)
         ("b_timer", b_timer)("Vfrom", Vfrom)("corrector", corrector)("use_corrector", use_corrector)
         ("lineV3", lineV3)("ene", ene);
    }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    // The bomb aiming's time-out: the bomb bursts where it is and switches itself off.
    void bang();
    // Whether an enemy stops the hero's bomb this frame.
    bool ene_collide();
    // World-origin reset listener: keeps the camera follow from jumping by the shift.
    void offset_xpos();

    template <class M> static void methods(M& m) { m("offset_xpos", &bomb::offset_xpos)("bang", &bomb::bang); }

private:
    eng::Transform* body();
    // One frame of free flight; each returns false once the bomb has burst (and switched off).
    bool fly_enemy(float dt);
    bool fly_hero(float dt);
    void guide(eng::Vec3& p);
    // The burst at `at`: the shared explosion "bomb", then the bomb switches itself off.
    void burst(eng::Vec3 at);
};
