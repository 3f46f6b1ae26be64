/*
 * Turns anchors, pivot, position and size into a rectangle and a local position, and back.
 * layoutIn() does the forward step and placeAt() the reverse, while corners and hit tests go
 * through the Transform chain. The setters change only the fields, so rect() follows at the next
 * layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    // Keeps the upper-right corner fixed: with pivot 0.5 and width 100, raising the left offset by
    // 10 leaves width 90 and shifts the position by 5.
    anchoredPosition += Vec2::scale(offset, Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vec2::scale(offset, pivot);
}

void RectTransform::setSizeWithCurrentAnchors(Vec2 size) {
    Vec2 anchorSpan = rect_.size() - sizeDelta;  // the anchors' part of the last layout's size
    sizeDelta = size - anchorSpan;
}

void RectTransform::layoutIn(const Rect& parent) {
    Vec2 aMin = parent.min() + Vec2::scale(parent.size(), anchorMin);
    Vec2 aMax = parent.min() + Vec2::scale(parent.size(), anchorMax);
    // sizeDelta is added to the anchors' span: in a parent 200 wide, anchors 0 and 1 with a
    // sizeDelta of -20 give a width of 180.
    Vec2 size = (aMax - aMin) + sizeDelta;
    Vec2 at = aMin + Vec2::scale(aMax - aMin, pivot) + anchoredPosition;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Vec3 p = transform()->localPosition();
    transform()->setLocalPosition({at.x, at.y, p.z});
}

void RectTransform::placeAt(Vec3 local) {
    transform()->setLocalPosition(local);
    Vec2 anchorPoint;
    if (const RectTransform* parent = parentRect()) {
        // The inverse of layoutIn's placement, on the parent's rectangle of the last layout.
        const Rect& r = parent->rect();
        Vec2 aMin = r.min() + Vec2::scale(r.size(), anchorMin);
        Vec2 aMax = r.min() + Vec2::scale(r.size(), anchorMax);
        anchorPoint = aMin + Vec2::scale(aMax - aMin, pivot);
    }
    anchoredPosition = Vec2{local.x, local.y} - anchorPoint;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    if (!p || p->gameObject()->getComponent<Canvas>()) return nullptr;
    return p->gameObject()->getComponent<RectTransform>();
}

Mat4 RectTransform::localToCanvas() const {
    Mat4 m;
    for (const Transform* t = transform(); t; t = t->parent()) {
        if (t->gameObject()->getComponent<Canvas>()) break;
        // Each parent's matrix goes on the left, so the element's own transform applies first.
        m = t->localMatrix() * m;
    }
    return m;
}

void RectTransform::canvasCorners(Vec2 out[4]) const {
    Mat4 m = localToCanvas();
    const Vec2 local[4] = {{rect_.x, rect_.y}, {rect_.x, rect_.y + rect_.height}, {rect_.x + rect_.width, rect_.y + rect_.height}, {rect_.x + rect_.width, rect_.y}};
    for (int i = 0; i < 4; ++i) out[i] = m.multiplyPoint3x4({local[i].x, local[i].y, 0}).xy();
}

bool RectTransform::containsCanvasPoint(Vec2 p) const {
    Mat4 inv = localToCanvas().inverse();
    Vec3 local = inv.multiplyPoint3x4({p.x, p.y, 0});
    return rect_.contains(local.xy());
}

}  // namespace eng
