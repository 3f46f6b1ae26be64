#pragma once
// The base of drawn interface elements: a colour and whether pointers hit it. Nothing takes hits
// unless asked: a button's image, or a screen that must keep presses off the game behind it,
// sets raycast_target; texts and decoration let presses through to what lies under them.
#include "engine/core/Behaviour.h"
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace eng {

struct UiDrawList;
class CanvasSystem;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = false;
    template <class V> void fields(V& v) { v("color", color)("raycast_target", raycastTarget); }

    // Appends what this element draws, in screen pixels.
    virtual void draw(CanvasSystem& system, UiDrawList& out) = 0;
};

// A plain or sprite-shaped rectangle. Sprites are built-in shapes: "" or "white" (a plain
// rectangle), "rounded", "circle", "ring", "gradient_v", "triangle" (pointing up), "glow" (a
// round spot that fades from its middle to nothing at its rim). A material,
// when set, chooses how the rectangle blends with what lies under it (an additive one
// brightens); none blends by alpha. A material with a main texture shows that texture over the
// rectangle the right way up, tinted by the colour.
class Image : public Graphic {
public:
    std::string sprite;
    Material* material = nullptr;
    template <class V> void fields(V& v) { Graphic::fields(v); v("sprite", sprite)("material", material); }
    void draw(CanvasSystem& system, UiDrawList& out) override;
};

}  // namespace eng
