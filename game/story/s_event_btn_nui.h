#pragma once
// An event button of the place event menu: the event it offers, its glyph, label and "new"
// badge, and a frame that opens while the button is selected. A tap selects it (a selected one
// with an unwatched cut-scene plays that); a drag that starts on it scrolls the menu.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace eng {
class RectTransform;
class Text;
}
class s_event;

class s_event_btn_nui : public eng::Behaviour, public eng::PointerHandler {
public:
    s_event* EVENT = nullptr;                 // the event it offers
    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::RectTransform> frame;       // its height opens while the button is selected
    eng::Ref<eng::Text> ICO;                  // the event type's glyph
    eng::Ref<eng::Text> descript;             // the label under it
    float size = 0;                           // the frame's current height
    eng::Ref<eng::GameObject> newGO;          // the "new" badge
    template <class V> void fields(V& v) {
        v("EVENT", EVENT)("TR", TR)("frame", frame)("ICO", ICO)("descript", descript)("size", size)("newGO", newGO);
    }
    template <class M> static void methods(M& m) { m("press", &s_event_btn_nui::press); }

    // Called by the menu once the event is set: the frame at its size, then the look.
    void ManualStart();
    // The badge, the label (the NPC's, else the type's name) and the type's glyph and colour.
    void setup_btn();
    void set_size();
    void set_size(float f) {
        size = f;
        set_size();
    }
    void press();

    void update() override;

    void onPointerDown(const eng::PointerEvent& e) override;
    void onBeginDrag(const eng::PointerEvent& e) override;
    void onDrag(const eng::PointerEvent& e) override;
    void onEndDrag(const eng::PointerEvent& e) override;
    void onPointerClick(const eng::PointerEvent& e) override;

private:
    bool dragged_ = false;  // the press turned into a drag: its release is no tap
};
