/*
 * Moves the content by the pointer's travel. The start of a drag applies the pixels moved before
 * it, and each later event adds its own delta while dragging_ is set.
 */
#include "game/ui/nui_drag_scroll.h"

#include "engine/content/Registration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"

void nui_drag_scroll::drag_by(float screen_dx, float screen_dy) {
    if (!content || !isActiveAndEnabled()) return;
    const eng::Canvas* canvas = G::get(&G::CANVASs);
    // Screen pixels become canvas units: at a scale factor of 2, a 30-pixel move shifts the
    // content by 15. Without a canvas or a positive factor, pixels count one to one.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    eng::Vec3 p = content->localPosition();
    if (both_axes) p.x += screen_dx / scale;
    p.y += screen_dy / scale;
    if (auto* rt = content->gameObject()->getComponent<eng::RectTransform>()) rt->placeAt(p);
    else content->setLocalPosition(p);
}

void nui_drag_scroll::onBeginDrag(const eng::PointerEvent& e) {
    dragging_ = true;
    // The pixels moved before the drag was recognised count too.
    drag_by(e.screenPosition.x - e.pressPosition.x - e.delta.x, e.screenPosition.y - e.pressPosition.y - e.delta.y);
}

void nui_drag_scroll::onDrag(const eng::PointerEvent& e) {
    if (dragging_) drag_by(e.delta.x, e.delta.y);
}

void nui_drag_scroll::onEndDrag(const eng::PointerEvent&) { dragging_ = false; }

ENG_KIND(nui_drag_scroll)
