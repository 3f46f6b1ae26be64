#include "game/ui/nui_infopart.h"

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_group.h"

namespace {

// While a screen that leaves the info texts in view has slowed or stopped the game (a pause),
// they go on in real time; otherwise they run, or freeze, with the game.
float info_delta_time() {
    if (eng::Time::timeScale() < 1) {
        const nui* ui = G::get(&G::NUI);
        if (ui && ui->cur_group_S && !ui->cur_group_S->hide_info) return eng::Time::unscaledDeltaTime();
    }
    return eng::Time::deltaTime();
}

}  // namespace

eng::Vec3 nui_infopart::local_position() const { return transform()->localPosition(); }

void nui_infopart::set_local_position(eng::Vec3 p) {
    // The interface layout places a rectangle by its anchored position: keep the two in step.
    if (RT) RT->placeAt(p);
    else transform()->setLocalPosition(p);
}

void nui_infopart::onEnable() { reset_speed(); }

void nui_infopart::onDisable() {
    // A coin text that went out takes no more coins: the next coin starts a new one.
    if (nui_controller* C = G::get(&G::NUIcontroller))
        if (C->cur_coin_infopart.get() == this) C->cur_coin_infopart = nullptr;
}

void nui_infopart::update() {
    const float dt = info_delta_time();
    deltaTime = dt;
    timer -= dt;
    // Going out ends the flight after this frame; the rest of the step still runs.
    if (timer < 0 && GO) GO->setActive(false);
    G* g = G::AME;
    // Added once per frame, not per second: the curve is a push, not an acceleration.
    if (g) speed.x += 25 * g->curves.infopart_scale.evaluate(timer);
    const eng::Vec3 p = local_position() + speed * dt;
    set_local_position(p);
    speed.y = eng::math::lerp(speed.y, 0.0f, dt * 20);
    speed.x = eng::math::lerp(speed.x, 0.0f, dt * 10);
    // Texts stacked just above this one move up, so that a burst of texts fans out upward.
    nui_controller* C = g ? g->NUIcontroller.get() : nullptr;
    if (!C) return;
    for (const auto& other : C->info_parts) {
        if (!other || other.get() == this || !other->is_on()) continue;
        eng::Vec3 q = other->local_position();
        if (q.y >= p.y && q.y < p.y + 60) {
            q.y += 500 * dt;
            other->set_local_position(q);
        }
    }
}

ENG_KIND(nui_infopart)
