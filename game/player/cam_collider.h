#pragma once
// The camera collider on the main camera rig. Each frame it places the camera holder `TR` on the
// line from the focus point `F` near the rider to the camera base `B` that the camera rig chose,
// pulled in front of ground geometry by sphere casts with a smoothed distance, then keeps it above
// the road and inside the road corridor.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class cam_collider : public eng::Behaviour {
public:
    static constexpr int ground_mask = 1 << 8;
    // Where the focus sits under its parent, and how far it stays under a ceiling.
    static constexpr eng::Vec3 focus_local{0.1f, 0.4f, 0};
    static constexpr float ceiling_gap = 2.5f;
    // Half width of the road corridor the camera holder stays in, and its height above the road.
    static constexpr float corridor_half_width = 4.9f;
    static constexpr float corridor_lift = 0.15f;

    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::Transform> F;
    eng::Ref<eng::Transform> B;
    float floater1 = 0;
    float floater2 = 0;
    float floater3 = 0;
    float radius = 0.5f;
    eng::Vec3 V3new;

    template <class V> void fields(V& v) {
        v("TR", TR)("F", F)("B", B)("floater1", floater1)("floater2", floater2)("floater3", floater3)("radius", radius)
         ("V3new", V3new);
    }

    void update() override;

    // Places the focus point: near the rider, inside the road's band and below any ceiling.
    void placeF();
    // One smoothing step of the distance on real time; the target distance is at least 1.
    void update_floater();
    // Snaps every distance stage to the unobstructed distance and puts the holder there.
    void reset_floats();

private:
    void linepos_check();
};
