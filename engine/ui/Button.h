#pragma once
// A pressable element: tints its target graphic while pressed or not interactable and invokes
// its data-bound click event when a press ends on it.
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Button : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Event onClick;
    template <class V> void fields(V& v) {
        v("interactable", interactable)("target_graphic", targetGraphic)("normal_color", normalColor)("pressed_color", pressedColor)
         ("disabled_color", disabledColor)("on_click", onClick);
    }
    template <class M> static void methods(M& m) { m("set_interactable", &Button::setInteractable); }

    void setInteractable(bool on) { interactable = on; }
    bool pressed() const { return pressed_; }
    // The tint the target graphic shows now.
    Color currentTint() const { return !interactable ? disabledColor : (pressed_ ? pressedColor : normalColor); }

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;
    void onDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace eng
