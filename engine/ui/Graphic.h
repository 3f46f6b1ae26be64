#pragma once
// The base of drawn interface elements: a colour and whether pointers hit it.
#include "engine/core/Behaviour.h"
#include <string>

#include "engine/math/Color.h"

namespace eng {

struct UiDrawList;
class CanvasSystem;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    template <class V> void fields(V& v) { v("color", color)("raycast_target", raycastTarget); }

    // Appends what this element draws, in screen pixels.
    virtual void draw(CanvasSystem& system, UiDrawList& out) = 0;
};

// A plain or sprite-shaped rectangle. Sprites are built-in shapes: "" or "white" (a plain
// rectangle), "rounded", "circle", "ring", "gradient_v".
class Image : public Graphic {
public:
    std::string sprite;
    template <class V> void fields(V& v) { Graphic::fields(v); v("sprite", sprite); }
    void draw(CanvasSystem& system, UiDrawList& out) override;
};

}  // namespace eng
