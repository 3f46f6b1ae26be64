#pragma once
// A blinking sign over the ride, or a pulsing turn-back arrow. `reset_timer` (bound in the scene)
// shows it. While the hero rides, the sign without an arrow keeps blinking; the arrow pulses
// until the hero's bike has started its ride and then runs out. Without a ridden hero bike the
// sign goes at once.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class MeshRenderer;
}

class nui_screen_sign : public eng::Behaviour {
public:
    eng::Ref<eng::MeshRenderer> MR;      // the sign's mesh, blinked
    float timer = 0;
    eng::Ref<eng::Transform> turn_back_T;  // the turn-back arrow, when the sign has one
    eng::AnimationCurve tb;                // the arrow's uniform scale over its pulse (0..1)

    template <class V> void fields(V& v) { v("MR", MR)("timer", timer)("turn_back_T", turn_back_T)("tb", tb); }
    template <class M> static void methods(M& m) { m("reset_timer", &nui_screen_sign::reset_timer); }

    void reset_timer();
    void update() override;
};
