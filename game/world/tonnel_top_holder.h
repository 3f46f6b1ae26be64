#pragma once
// The portal where the road enters the tunnel at a section end: it stops the weather as the hero
// comes, switches the water once the hero is inside, fades its top in over a hero flying high,
// wrecks a ridden bike that flies into it above the opening, and hides itself 5 past the hero.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include "engine/render/MeshRenderer.h"

class tonnel_top_holder : public eng::Behaviour {
public:
    eng::Ref<eng::MeshRenderer> MR;
    eng::Ref<eng::Transform> TR;
    bool switch_off_fx = false;
    bool change_water = false;

    template <class V> void fields(V& v) { v("MR", MR)("TR", TR)("switch_off_fx", switch_off_fx)("change_water", change_water); }

    void onEnable() override;
    void update() override;
    // Makes the top's own material (the tint is set on a copy of it) now, at the hub's creation,
    // rather than when the first tunnel comes in the middle of a ride.
    void prepare();

private:
    void set_tint(float alpha);
};
