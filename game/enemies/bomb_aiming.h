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

class aim_point;
class biker;

class bomb_aiming : public eng::Behaviour {
public:
    float phase = 0;  // 0..1, the aiming gauge
    eng::Ref<eng::Transform> aim;
    eng::Ref<eng::Transform> point;
    eng::Ref<aim_point> AP;   // the aim point this gauge belongs to
    float aim_speed = 0.25f;  // gauge per second of real time

    template <class V> void fields(V& v) { v("phase", phase)("aim", aim)("point", point)("AP", AP)("aim_speed", aim_speed); }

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
