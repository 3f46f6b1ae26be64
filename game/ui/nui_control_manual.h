#pragma once
// The control guide of the ride HUD: two animated arrows, one over each half of the screen,
// showing which halves to press. Sideways arrows pulsing in turn teach steering; up arrows
// jumping together teach the back-wheel ride. In the back-wheel-hold mode the guide freezes time
// until the player holds both halves and then starts the hero's back-wheel ride. Outside the
// ride's screen group the guide is parked below the HUD and its modes stand still.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class nui_control_manual : public eng::Behaviour {
public:
    enum class _MODE { move = 0, backwheel = 1, scale1 = 2, hide = 3, backwheel_hold = 4 };

    eng::Ref<eng::GameObject> GO;   // the guide's object, switched on and off
    eng::Ref<eng::Transform> TR;    // the guide's root on the HUD canvas
    eng::Ref<eng::Transform> btnL;  // the left arrow, scaled uniformly
    eng::Ref<eng::Text> txtL;       // the left arrow's glyph
    eng::Ref<eng::Transform> btnR;  // the right arrow
    eng::Ref<eng::Text> txtR;       // the right arrow's glyph
    eng::AnimationCurve move;       // scale offset over a 1.5 s cycle: added on the left, taken on the right
    eng::AnimationCurve jump;       // scale offset over a 1 s cycle, added to both arrows
    eng::AnimationCurve hide;       // the arrows' scale over 1 s, ending invisible
    float phase = 0;                // seconds into the current mode's cycle
    float sc_phase = 0;             // grow-in factor 0..1
    float sc = 0;                   // the last scale given to an arrow
    _MODE MODE = _MODE::move;

    template <class V> void fields(V& v) {
        v("GO", GO)("TR", TR)("btnL", btnL)("txtL", txtL)("btnR", btnR)("txtR", txtR)("move", move)("jump", jump)("hide", hide)
         ("phase", phase)("sc_phase", sc_phase)("sc", sc)("MODE", MODE);
    }

    // Shows the guide in the mode: switched on from off, the arrows grow in from nearly nothing.
    void show_mode(_MODE mode);
    // The same with the current mode.
    void show_mode() { show_mode(MODE); }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    // sc_phase grows by ten times the frame time, up to 1.
    void grow(float frame_time);
    void scale_arrow(eng::Transform* arrow, float s);
    void place_root(float y);
    // The back-wheel-hold lesson: time frozen until both halves are held, then the ride starts.
    void hold_lesson();
    // True when the hero's bike rises faster than 5 per second (the back wheel lifted it).
    static bool hero_bike_rises();
};

template <> struct eng::EnumNames<nui_control_manual::_MODE> {
    static std::vector<std::string> names() { return {"move", "backwheel", "scale1", "hide", "backwheel_hold"}; }
};
