/*
 * Tracks the press and forwards clicks to onClick.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::onPointerDown(const PointerEvent&) { pressed_ = interactable; }
void Button::onPointerUp(const PointerEvent&) { pressed_ = false; }
void Button::onPointerClick(const PointerEvent&) {
    // Checked again, as interactable may change after the press.
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

}  // namespace eng
