#pragma once
// A tappable element inside a drag-scroll area: a press released on it without dragging invokes
// its tap event; a press that becomes a drag scrolls the nearest drag-scroll area above it
// instead, so that a list made of such elements can be dragged from anywhere on it.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

class nui_drag_scroll;

class nui_drag_tap : public eng::Behaviour, public eng::PointerHandler {
public:
    eng::Event on_tap;
    template <class V> void fields(V& v) { v("on_tap", on_tap); }

    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerClick(const eng::PointerEvent& e) override;
    void onBeginDrag(const eng::PointerEvent& e) override;
    void onDrag(const eng::PointerEvent& e) override;
    void onEndDrag(const eng::PointerEvent& e) override;

private:
    nui_drag_scroll* area() const;
    bool dragged_ = false;
};
