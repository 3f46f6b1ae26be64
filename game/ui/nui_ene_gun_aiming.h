#pragma once
// The HUD's enemy gun-aiming gauge, shown while an enemy rider aims his gun back at the hero. The
// marker swings about the gauge's centre on its own and the hero's sideways motion pushes it; the
// enemy's shot hits only while the marker stands within 65 of the centre (aimed). Pushed to
// either end, the marker makes the enemy fire at once, and that shot misses. Switching the gauge
// on starts a new swing; the rider's aiming step switches it off after each shot.
#include <cmath>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class biker;

class nui_ene_gun_aiming : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> aim_point;  // the marker: only its local x and uniform scale change
    eng::Ref<biker> BIKER;               // the aiming enemy rider, set by whoever switches it on
    eng::Ref<eng::GameObject> AIMOK;     // the on-target sign, shown while aimed
    eng::AnimationCurve x_pos_size;      // marker scale over |X| / 250
    eng::AnimationCurve aim_size;        // marker scale over the combat's attak_culldown (seconds)
    float vel_lvl = 1;                   // how fast the swing speed follows its target, per second
    float vel = 0;                       // the marker's swing speed, gauge units per second
    float X = 0;                         // the marker's offset from the centre, within -250..250

    template <class V> void fields(V& v) {
        v("aim_point", aim_point)("BIKER", BIKER)("AIMOK", AIMOK)("x_pos_size", x_pos_size)("aim_size", aim_size)
         ("vel_lvl", vel_lvl)("vel", vel)("X", X);
    }

    void onEnable() override;
    void update() override;
    // True while the marker stands within 65 of the centre: the enemy's shot then hits.
    bool aimed() const { return std::fabs(X) < 65; }

private:
    // Puts the marker at local (x, 0, 0).
    void place_marker(float x);
};
