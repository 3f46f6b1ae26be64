/*
 * Tells a tap from a drag with one flag: a press clears it, the start of a drag sets it, and a
 * click counts only while it is clear. Drag events go on to the enclosing area, looked up anew
 * each time.
 */
#include "game/ui/nui_drag_tap.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "game/ui/nui_drag_scroll.h"

// The search starts at the parent, and the nearest area decides alone: if it is inactive, no
// farther one is tried.
nui_drag_scroll* nui_drag_tap::area() const {
    for (eng::Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (auto* d = t->gameObject()->getComponent<nui_drag_scroll>()) return d->isActiveAndEnabled() ? d : nullptr;
    return nullptr;
}

void nui_drag_tap::onPointerDown(const eng::PointerEvent&) { dragged_ = false; }

void nui_drag_tap::onPointerClick(const eng::PointerEvent&) {
    if (!dragged_) on_tap.invoke();
}

void nui_drag_tap::onBeginDrag(const eng::PointerEvent& e) {
    dragged_ = true;
    if (nui_drag_scroll* d = area()) d->onBeginDrag(e);
}

void nui_drag_tap::onDrag(const eng::PointerEvent& e) {
    if (nui_drag_scroll* d = area()) d->onDrag(e);
}

void nui_drag_tap::onEndDrag(const eng::PointerEvent& e) {
    if (nui_drag_scroll* d = area()) d->onEndDrag(e);
}

ENG_KIND(nui_drag_tap)
