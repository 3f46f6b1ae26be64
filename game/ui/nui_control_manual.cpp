/*
 * Runs the guide as a small state machine: show_mode picks the mode, restarts its phase and sets
 * the glyphs, and update advances that mode each frame. The back-wheel lessons end by switching to
 * hide, whose curve scales the arrows until the object is switched off. The hold lesson also
 * drives the global time scale, which it keeps at 0 until both halves are held; show_mode and
 * onDisable give time back, so a new way out of that mode must do the same.
 */
#include "game/ui/nui_control_manual.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/symbols.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"

namespace {
constexpr float kStartScale = 0.01f;   // the arrows grow in from this
constexpr float kParkedY = -300;       // below the HUD's band (-225..225)
constexpr float kMoveCycle = 1.5f;     // seconds of the steering pulse
constexpr float kJumpCycle = 1;        // seconds of the back-wheel jump
constexpr float kHideLength = 1;       // seconds of the hide curve
constexpr float kRiseSpeed = 5;        // the bike's upward speed that ends a back-wheel lesson
constexpr float kBackWheelHold = 0.5f; // the back-wheel hold the lesson gives the bike

// The glyph comes as a pointer to a member of symbols, so it is read only after both objects are
// known to exist; otherwise the text stays as it is.
void put_glyph(eng::Text* t, std::string symbols::*glyph) {
    const symbols* s = G::get(&G::SYM);
    if (t && s) t->text = s->*glyph;
}
}  // namespace

void nui_control_manual::show_mode(_MODE mode) {
    // Leaving the hold lesson gives time back: its freeze is the guide's own, and a hide would
    // never end on frozen time.
    if (MODE == _MODE::backwheel_hold && mode != _MODE::backwheel_hold && eng::Time::timeScale() == 0) eng::Time::setTimeScale(1);
    // The small start size is set only when coming from off; a change of mode while the guide
    // shows keeps the arrows at the size they have grown to.
    if (GO && !GO->activeSelf()) {
        GO->setActive(true);
        sc_phase = kStartScale;
        scale_arrow(btnL.get(), kStartScale);
        scale_arrow(btnR.get(), kStartScale);
    }
    // Written after the switch-on: if that runs onEnable, it calls show_mode with the old mode,
    // and these lines then let the new one win.
    phase = 0;
    MODE = mode;
    switch (mode) {
        case _MODE::move:
            put_glyph(txtL.get(), &symbols::arrow_left);
            put_glyph(txtR.get(), &symbols::arrow_right);
            break;
        case _MODE::backwheel:
        case _MODE::backwheel_hold:
            put_glyph(txtL.get(), &symbols::arrow_up);
            put_glyph(txtR.get(), &symbols::arrow_up);
            break;
        case _MODE::scale1:
        case _MODE::hide:
            break;
    }
}

void nui_control_manual::onEnable() { show_mode(); }

void nui_control_manual::onDisable() {
    // Switched off in the middle of the hold lesson (the game reset): time runs again.
    if (MODE == _MODE::backwheel_hold && eng::Time::timeScale() == 0) eng::Time::setTimeScale(1);
}

// At 60 frames per second each call adds about 0.167, so from 0.01 the arrows are full size after
// six frames.
void nui_control_manual::grow(float frame_time) { sc_phase = std::clamp(sc_phase + 10 * frame_time, 0.0f, 1.0f); }

void nui_control_manual::scale_arrow(eng::Transform* arrow, float s) {
    sc = s;
    if (arrow) arrow->setLocalScale({s, s, s});
}

void nui_control_manual::place_root(float y) {
    eng::Transform* t = TR.get();
    if (!t) return;
    // Under the canvas the layout places a rectangle by its anchored position.
    if (auto* rt = t->gameObject()->getComponent<eng::RectTransform>()) rt->placeAt({0, y, 0});
    else t->setLocalPosition({0, y, 0});
}

bool nui_control_manual::hero_bike_rises() {
    const player* pl = G::get(&G::PL);
    const bike* b = pl ? pl->hero_bike() : nullptr;
    return b && b->OBJ && b->OBJ->veloc.y > kRiseSpeed;
}

void nui_control_manual::hold_lesson() {
    player* pl = G::get(&G::PL);
    if (!pl || pl->hold_left_btn_i <= 0 || pl->hold_right_btn_i <= 0) {
        // The scale is compared before it is set, so the log gets one line per freeze and not one
        // per frame. Letting go of either half later in the lesson freezes time again.
        if (eng::Time::timeScale() != 0) eng::Log::info("guide: time stands still until both halves are held");
        eng::Time::setTimeScale(0);
        return;
    }
    if (eng::Time::timeScale() == 0) eng::Log::info("guide: both halves held, time runs again");
    eng::Time::setTimeScale(1);
    bike* b = pl->hero_bike();
    // The 0.5 written here keeps the following frames from restarting the animations; a new hold
    // begins only once the value is back at exactly 0.
    if (b && b->back_wheel_hold == 0) {
        b->back_wheel = false;
        b->back_wheel_hold = kBackWheelHold;
        if (b->ANIM) b->ANIM->play("back_wheel");
        if (biker* rider = b->BIKER.get(); rider && rider->ANIM) rider->ANIM->play("back_wheel");
    }
    if (hero_bike_rises()) {
        show_mode(_MODE::hide);
        if (message* M = G::get(&G::MESSAGE); M && M->GO) M->GO->setActive(false);
    }
}

void nui_control_manual::update() {
    if (GO && !GO->activeInHierarchy()) return;
    const nui* N = G::get(&G::NUI);
    if (!N || N->cur_group != "game") {
        // No mode steps while parked, so phase and arrow sizes go on from where they stood when
        // the ride's group returns.
        place_root(kParkedY);
        return;
    }
    place_root(0);
    const float dt = eng::Time::deltaTime();
    // The back-wheel modes run on unscaled time, because deltaTime is 0 while the hold lesson has
    // time frozen and the arrows would stand still.
    const float du = eng::Time::unscaledDeltaTime();
    switch (MODE) {
        case _MODE::move: {
            phase += dt;
            grow(dt);
            const float m = move.evaluate(phase);
            // Opposite signs make the arrows pulse in turn: at full growth an offset of 0.2 gives
            // 1.2 on the left and 0.8 on the right.
            scale_arrow(btnL.get(), sc_phase + m);
            scale_arrow(btnR.get(), sc_phase - m);
            if (phase > kMoveCycle) phase = 0;
            return;
        }
        case _MODE::backwheel:
        case _MODE::backwheel_hold: {
            phase += du;
            grow(du);
            const float j = jump.evaluate(phase);
            scale_arrow(btnL.get(), sc_phase + j);
            scale_arrow(btnR.get(), sc_phase + j);
            if (phase > kJumpCycle) phase = 0;
            if (MODE == _MODE::backwheel_hold) hold_lesson();
            else if (hero_bike_rises()) show_mode(_MODE::hide);
            // A switch to hide runs its step in this frame.
            if (MODE != _MODE::hide) return;
            break;
        }
        case _MODE::scale1: {
            phase += dt;
            grow(dt);
            phase = 0;
            // The share of the remaining way to scale 1 covered in this frame: with dt at 0.02 it
            // is 0.1, so 0.5 becomes 0.55. The clamp makes a long frame land on 1 instead of
            // passing it.
            const float t = std::clamp(dt * 5, 0.0f, 1.0f);
            for (eng::Transform* arrow : {btnL.get(), btnR.get()})
                if (arrow) {
                    const float x = arrow->localScale().x;
                    scale_arrow(arrow, x + (1 - x) * t);
                }
            return;
        }
        case _MODE::hide:
            break;
    }
    // Reached in hide mode, also in the very frame a back-wheel lesson ends; show_mode has just
    // set phase to 0, so the curve is read from its beginning.
    phase += dt;
    grow(dt);
    const float s = hide.evaluate(phase);
    scale_arrow(btnL.get(), s);
    scale_arrow(btnR.get(), s);
    if (phase > kHideLength && GO) GO->setActive(false);
}

ENG_KIND(nui_control_manual)
