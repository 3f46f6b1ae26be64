#pragma once
// The enemy-aim indicator of the ride HUD: shown while an enemy rider aims at the hero. Its aim
// mark's local x (times 0.01) shifts the enemy's bullet across the road; the hero is aimed at
// while the mark's X lies within 65 of the centre. For now X follows the mark (the HUD's own
// motion of the mark comes with the HUD).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class biker;

class nui_ene_gun_aiming : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> aim_point;
    eng::Ref<biker> BIKER;  // the aiming enemy rider
    float X = 0;

    template <class V> void fields(V& v) { v("aim_point", aim_point)("BIKER", BIKER)("X", X); }

    void update() override;
    bool aimed() const { return X > -65 && X < 65; }
};
