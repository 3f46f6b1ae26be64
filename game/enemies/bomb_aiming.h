#pragma once
// The aiming gauge of one aim point, on the aim point's object: its phase rises while the hero
// aims (the time the player has to act), and its two transforms, one at the hero's hand (`aim`)
// and one at the point aimed at (`point`), give the hand's aim vector. By the aim point's kind it
// also puts a bomb in the hero's right hand ("bomb_aiming"), keeps the gun on the first target
// ("gun_aiming") or steers the capture aim ("jump_aiming"). When the gauge is full before the
// hero acted, the aiming ends (for the capture aim with a failed leap); under the developers'
// alternative fire the gun shoots by itself at every full gauge instead.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

class aim_point;
class biker;

class bomb_aiming : public eng::Behaviour {
public:
    float phase = 0;  // 0..1, the aiming gauge
    eng::Ref<eng::Transform> aim;
    eng::Ref<eng::Transform> point;
    eng::Ref<eng::Transform> TR;     // the indicator's own transform
    eng::Ref<eng::MeshRenderer> MR;  // its material's texture offset shows the phase
    float old_phase = 0;             // the phase before this frame's advance
    float sc = 0;                    // the indicator's uniform scale this frame
    float ang = 0;                   // the swing angle, degrees
    float angle_time = 0;            // the swing clock, seconds
    float aim_timer = 0.4f;          // base phase rate per second
    float aim_perk_minus = 0.15f;    // phase rate taken off per unit of the perk "aim_time"
    eng::Ref<aim_point> AP;   // the aim point this gauge belongs to
    float aim_speed = 0.25f;  // gauge per second of real time

    template <class V> void fields(V& v) {
        v("phase", phase)("aim", aim)("point", point)("TR", TR)("MR", MR)("old_phase", old_phase)("sc", sc)("ang", ang)
         ("angle_time", angle_time)("aim_timer", aim_timer)("aim_perk_minus", aim_perk_minus)("AP", AP)("aim_speed", aim_speed);
    }
    // The three aiming modes, each one frame; each does nothing unless the hero's aim point is of
    // its kind.
    void _gun_aiming();
    void _bomb_aiming();
    void _jump_aiming();
    // The swing about the first target's direction, laid along the road surface.
    void normal_rotation();
    // Eases enemy riders among the targets apart sideways until they are `dist` apart.
    void spacing_enes(float dist);

    void onEnable() override;
    void update() override;

    // One frame of the capture aim: the target closest to the aim direction becomes the hero's
    // aimed target, the hero's velocity the leap direction; a full gauge ends the aim with a
    // failed leap.
    void jump_aiming();

private:
    biker* hero() const;
    void place(biker* H);
    void give_bomb(biker* H);
    void aim_bomb(biker* H);
};
