#pragma once
// The arcade progress bar at the top of the ride HUD. Each time the level progress rises or a new
// level begins it drops in, fills from the progress it showed last to the new one, holds two
// seconds and slides out; when the level's boss score is reached it announces the boss instead
// and leaves at once. It runs on real time, so it moves in slow motion and in pause too.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng
class soundUnit;

class nui_arcade_progress_bar : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GO;          // switched on while the bar shows
    eng::Ref<eng::Transform> TR;           // the bar's root; its local y moves it in and out
    // show options
    int display_phase = 0;                 // 0 slide in, 1 fill, 2 hold, 3 slide out
    float phase = 0;                       // time or progress within the display phase
    eng::AnimationCurve show_curve;        // y offset over 0..1 while sliding
    soundUnit* progressSU = nullptr;       // a progress sound for scene data (the bar plays none)
    // progress display
    float CURprogress = 0;                 // the progress shown when at rest
    eng::Ref<eng::RectTransform> RTprogress;  // the filled part
    eng::Ref<eng::RectTransform> RTGray;      // the empty bar behind it; its width is the full length
    eng::Ref<eng::Text> LVLTXT;               // the level label
    eng::Ref<eng::GameObject> heroism_btn;    // the HUD's heroism button, hidden while the bar is used

    template <class V> void fields(V& v) {
        v("GO", GO)("TR", TR)("display_phase", display_phase)("phase", phase)("show_curve", show_curve)
         ("progressSU", progressSU)("CURprogress", CURprogress)("RTprogress", RTprogress)("RTGray", RTGray)
         ("LVLTXT", LVLTXT)("heroism_btn", heroism_btn);
    }
    template <class M> static void methods(M& m) {
        m("show", &nui_arcade_progress_bar::show)
         ("reset", static_cast<void (nui_arcade_progress_bar::*)()>(&nui_arcade_progress_bar::reset))
         ("set_display_phase", &nui_arcade_progress_bar::set_display_phase);
    }

    // Only while the current event is an arcade event: hides the heroism button and starts a
    // cycle from the slide-in with the level number after "λ" (the shown progress is kept).
    void show();
    // Hides the bar and puts it above the HUD at the start of a cycle; a hard reset (a new ride)
    // also forgets the shown progress and empties the filled part.
    void reset(bool hard);
    void reset() { reset(true); }
    void set_display_phase(int p);

    void update() override;

private:
    void place(float y);
    // The filled part for a progress against the level's boss score (full when the level has no
    // positive boss score).
    void set_fill(float shown, float boss_score);
    void slide_in(float du);
    void fill(float du);
    void hold(float du);
    void slide_out(float du);
};
