#pragma once
// The skip button of an in-ride cut-scene, on the overlay group "skip_cutscene". A touch after
// the cut-scene's first seconds shows it; it hides itself after three seconds of real time, and a
// later touch shows it again. Its press jumps the running combat's cut-scene past its end.
#include "engine/core/Behaviour.h"

class s_roadtrip_cutscene;

class nui_skip_cutscene : public eng::Behaviour {
public:
    float hide_timer = 0;  // seconds of real time left before the button hides itself

    template <class V> void fields(V& v) { v("hide_timer", hide_timer); }
    template <class M> static void methods(M& m) { m("PressMe", &nui_skip_cutscene::PressMe); }

    static constexpr float shown_seconds = 3;

    void onEnable() override;
    void update() override;
    // Only while the camera plays a combat's cut-scene: that cut-scene ends in its next frame, with
    // the skip flash, the message window closed and the skip reported. Nothing otherwise, nor
    // when the combat's current action is none or has no cut-scene.
    void PressMe();

    // The cut-scene of the running combat's current action, or none.
    static s_roadtrip_cutscene* current_cutscene();
};
