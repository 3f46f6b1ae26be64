#pragma once
// A drag-scroll area: while the player drags on it (or on an element inside it that passes its
// drags on), its content moves along with the pointer, vertically. It only moves the content;
// whoever owns the content settles it when the drag ends.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

class nui_drag_scroll : public eng::Behaviour, public eng::PointerHandler {
public:
    eng::Ref<eng::Transform> content;  // moved by the drag
    bool both_axes = false;            // also moves sideways (the shop's model turner); else up and down only
    template <class V> void fields(V& v) { v("content", content)("both_axes", both_axes); }

    bool dragging() const { return dragging_; }
    // Moves the content by a pointer movement in screen pixels (canvas units on the content).
    void drag_by(float screen_dy) { drag_by(0, screen_dy); }
    // Sideways too when both_axes is set.
    void drag_by(float screen_dx, float screen_dy);

    void onBeginDrag(const eng::PointerEvent& e) override;
    void onDrag(const eng::PointerEvent& e) override;
    void onEndDrag(const eng::PointerEvent& e) override;
    void onDisable() override { dragging_ = false; }

private:
    bool dragging_ = false;
};
