/*
 * Adds curve values to a stored start pose, so scale and angle offsets never pile up from frame to
 * frame. start() takes that pose once; until then a rewind does nothing. Afterwards update()
 * advances the phase and applies it, and enabling or disabling sets it back to 0.
 */
#include "game/ui/nui_part.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

float nui_part::DeltaTime() const {
    const float dt = isCoinsComponent ? eng::Time::deltaTime() : eng::Time::unscaledDeltaTime();
    // With the clamp, a 1 s hitch at speed 1 advances the phase by 0.2 instead of finishing the
    // animation at once.
    return isClamped ? eng::math::clamp(dt, 0.0f, 0.2f) : dt;
}

eng::Vec3 nui_part::element_pos() const {
    if (const auto* rt = gameObject()->getComponent<eng::RectTransform>())
        return {rt->anchoredPosition.x, rt->anchoredPosition.y, transform()->localPosition().z};
    return transform()->localPosition();
}

void nui_part::set_element_pos(eng::Vec3 p) {
    if (auto* rt = gameObject()->getComponent<eng::RectTransform>()) {
        rt->anchoredPosition = {p.x, p.y};
        return;
    }
    transform()->setLocalPosition(p);
}

void nui_part::get_start_prop() {
    if (start_prop) return;
    // Copied before update_prop below, which already evaluates Yscale.
    if (scale_Y_by_X) Yscale = Xscale;
    start_pos = element_pos();
    start_scale = transform()->localScale();
    start_angle = transform()->localEulerAngles();
    start_prop = true;
    phase = 0;
    update_prop();
}

void nui_part::make_room() {
    if (!scale_Y_by_X || start_prop) return;
    // Assigning a curve with no more keys than the room it has keeps that room: the x curve is
    // copied in for its room, and the curve's own keys are put back.
    const eng::AnimationCurve own = Yscale;
    Yscale = Xscale;
    Yscale = own;
}

void nui_part::update_prop() {
    const float p = phase;
    if (!ignore_move) {
        const eng::Vec3 offset{Xmove.evaluate(p), Ymove.evaluate(p), 0};
        // Without use_startpos the curve is a velocity: a value of 100 over a 0.02 s frame moves
        // the element 2 units from where it is now.
        set_element_pos(use_startpos ? start_pos + offset : element_pos() + offset * DeltaTime());
    }
    if (!ignore_scale) transform()->setLocalScale({start_scale.x + Xscale.evaluate(p), start_scale.y + Yscale.evaluate(p), start_scale.z});
    if (!ignore_angle) transform()->setLocalEulerAngles({start_angle.x, start_angle.y, start_angle.z + angle.evaluate(p)});
}

void nui_part::rewind() {
    // Before the pose is taken, the start fields have not been filled from the element and must
    // not be applied to it.
    if (!start_prop) return;
    phase = 0;
    update_prop();
}

void nui_part::onEnable() { rewind(); }
void nui_part::onDisable() { rewind(); }
void nui_part::start() { get_start_prop(); }

void nui_part::update() {
    if (phase < 1) {
        // The clamp makes the phase land exactly on 1, which the equality test below relies on.
        phase = eng::math::clamp(phase + DeltaTime() * speed, 0.0f, 1.0f);
        update_prop();
    }
    if (phase == 1) {
        if (hide_on_end) {
            gameObject()->setActive(false);
            return;
        }
        // The end pose stays for this frame; the next update goes on from 0. Without loop the
        // phase rests at 1 and later updates change nothing.
        if (loop) phase = 0;
    }
}

ENG_KIND(nui_part)
