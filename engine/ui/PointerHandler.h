#pragma once
// Pointer events of the interface. A component that also derives from PointerHandler gets them
// when a pointer (a finger, or the mouse as finger 0) hits its object's graphic.
#include "engine/math/Vector.h"

namespace eng {

struct PointerEvent {
    int pointerId = 0;
    Vec2 screenPosition;
    Vec2 delta;          // since the last event of this pointer, screen pixels
    Vec2 pressPosition;  // where the press began
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    // Down and up on the same element.
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace eng
