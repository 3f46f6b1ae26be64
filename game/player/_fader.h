#pragma once
// The black fader (the player's FADER): darkens the screen in a third of a second of real time,
// runs the caller's action in the frame after full black, and clears again.
#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/ui/Graphic.h"

class _fader : public eng::Behaviour {
public:
    eng::Ref<eng::Image> IM;
    float phase = 1;  // 1 clear before darkening, 0 full black, -1 clear after
    std::function<void()> EV;  // the action to run at full black (not stored)
    bool INVOKE = false;       // full black was reached: EV runs in the next frame

    template <class V> void fields(V& v) { v("IM", IM)("phase", phase)("INVOKE", INVOKE); }

    // A fade to black and back, `action` (may be empty) running at full black.
    void show(std::function<void()> action = {});
    // The game starts black and clears.
    void first_start();
    void update() override;

    template <class M> static void methods(M& m) { m("show", static_cast<void (_fader::*)()>(&_fader::show_plain)); }

private:
    void show_plain() { show(); }
    void set_alpha(float a);
};
