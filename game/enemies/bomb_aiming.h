#pragma once
// The aiming indicator: the swinging pointer at the hero's bike while one of his aim points runs
// its aiming mode. Each frame it swings around the direction of the first target and lies along
// the road; it eases enemy riders apart sideways so they can be told apart, picks the aimed
// target (gun and capture jump), aims the bomb in the hand (bomb), and runs the aim phase, the
// gauge whose end (1) is the attempt's time-out: the gun aiming ends, the bomb bursts in the
// hand, or the capture jump fails and the hero falls.
//
// It sits on the aim point's object after the aim point, so its late step runs after the aim
// point's (the tutorial's time freeze must override the aim point's slow motion).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

class aim_point;
class biker;
class obj;

class bomb_aiming : public eng::Behaviour {
public:
    float phase = 0;  // 0..1, the aim phase; 1 is the time-out
    eng::Ref<eng::Transform> aim;    // the arm that swings
    eng::Ref<eng::Transform> point;  // the tip carried by the arm
    eng::Ref<eng::Transform> TR;     // the indicator's own transform
    eng::Ref<eng::MeshRenderer> MR;  // its material's texture offset shows the phase
    float old_phase = 0;             // the phase before this frame's advance
    float sc = 0;                    // the indicator's uniform scale this frame
    float ang = 0;                   // the swing angle, degrees
    float angle_time = 0;            // the swing clock, seconds
    float aim_timer = 0.4f;          // base phase rate per second
    float aim_perk_minus = 0.15f;    // phase rate taken off per unit of the perk "aim_time"
    eng::Ref<aim_point> AP;          // the aim point this indicator belongs to

    template <class V> void fields(V& v) {
        v("phase", phase)("aim", aim)("point", point)("TR", TR)("MR", MR)("old_phase", old_phase)("sc", sc)("ang", ang)
         ("angle_time", angle_time)("aim_timer", aim_timer)("aim_perk_minus", aim_perk_minus)("AP", AP);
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
    void lateUpdate() override;
    // Makes the pointer's own material (its stripes scroll on a copy) at the hub's start rather
    // than at the hero's first aim in the middle of a ride.
    void prepare();

private:
    biker* hero() const;
    // The aim point the hero holds, when it is this indicator's.
    aim_point* held_point() const;
    // The phase's advance on real time, only at full scale and while no tutorial message holds.
    void advance_phase();
    // The living target closest in direction to the arm, within 0.15 (none otherwise).
    void choose_aimed(biker* H, aim_point* ap);
    // The stop common to gun and capture aiming: no target, or the hero's bike not ridden.
    static bool riding_with_targets(biker* H, aim_point* ap);
    void tutorial_freeze(biker* H, aim_point* ap, bool altfire);
    // The unit vector from the indicator to the tip.
    eng::Vec3 pointing() const;
};
