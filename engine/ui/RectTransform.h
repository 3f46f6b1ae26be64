#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle by anchors,
// pivot, anchored position and size. The layout writes the element's local position into its
// Transform (x, y; z is kept), so rotation about z and scale come from the Transform as usual.
// Canvas space: origin at the canvas's lower-left corner, x right, y up, in canvas units
// (screen pixels divided by the canvas scale factor).
#include "engine/core/Component.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    template <class V> void fields(V& v) {
        v("anchor_min", anchorMin)("anchor_max", anchorMax)("pivot", pivot)("anchored_position", anchoredPosition)("size_delta", sizeDelta);
    }

    // Edges relative to the anchors: offsetMin = lower-left corner minus the lower-left anchor
    // point, offsetMax = upper-right corner minus the upper-right anchor point.
    Vec2 offsetMin() const { return anchoredPosition - Vec2::scale(sizeDelta, pivot); }
    Vec2 offsetMax() const { return anchoredPosition + Vec2::scale(sizeDelta, Vec2{1, 1} - pivot); }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    void setSizeWithCurrentAnchors(Vec2 size);

    // The rectangle in this element's local space (origin at its pivot), as of the last layout.
    const Rect& rect() const { return rect_; }
    // Lays this element out in the given parent rectangle (parent local space) and writes its
    // local position. Children are laid out by the canvas system.
    void layoutIn(const Rect& parentRect);
    // Puts the element at a local position at once and keeps it there through the next layout:
    // the Transform takes the position and the anchored position becomes that position relative
    // to the element's anchor point in its parent's rectangle as last laid out (at the canvas
    // root, the position itself). For code that moves an element every frame or reads it back
    // before the canvas phase.
    void placeAt(Vec3 local);
    // Local space to canvas space, from the Transform chain up to the canvas.
    Mat4 localToCanvas() const;
    // The four corners in canvas space: lower-left, upper-left, upper-right, lower-right.
    void canvasCorners(Vec2 out[4]) const;
    // True when the canvas point lies inside the (possibly rotated) rectangle.
    bool containsCanvasPoint(Vec2 p) const;
    // The nearest RectTransform above, or null at the canvas root.
    RectTransform* parentRect() const;

private:
    Rect rect_;
};

}  // namespace eng
