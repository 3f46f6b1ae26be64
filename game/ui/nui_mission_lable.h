#pragma once
// The mission label: the title of the current event or road trip at the start of a ride, drawn
// in the colour of the event's type and revealed by a widening mask. Its text comes from scene
// data; this component colours, reveals and hides it. Whoever switches it on sets a negative
// phase afterwards to delay the reveal.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class nui_mission_lable : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GO;          // the label's object
    eng::Ref<eng::Text> lableTXT;          // the label text
    eng::Ref<eng::RectTransform> maskRT;   // its width reveals the text; always 350 high
    float phase = 0;                       // reveal progress; below 0 the reveal waits
    eng::AnimationCurve phaseCURVE;        // the mask's width over the phase
    float exit_phase = 0.9f;               // where the label waits during pause screens and leaves from

    template <class V> void fields(V& v) {
        v("GO", GO)("lableTXT", lableTXT)("maskRT", maskRT)("phase", phase)("phaseCURVE", phaseCURVE)("exit_phase", exit_phase);
    }
    template <class M> static void methods(M& m) { m("exit_pause", &nui_mission_lable::exit_pause); }

    static constexpr float kMaskHeight = 350;

    // Starts the reveal in the colour of the current event's type; a label whose text is the
    // bare "$" (an empty title) hides itself.
    void onEnable() override;
    void update() override;
    // Sends the label straight to its exit.
    void exit_pause();
};
