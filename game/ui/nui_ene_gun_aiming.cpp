#include "game/ui/nui_ene_gun_aiming.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"

namespace {
constexpr float kHalfWidth = 250;   // the marker's farthest offset from the centre
constexpr float kMaxSwing = 500;    // the fastest swing, canvas units per second
constexpr float kSidePush = 75;     // canvas units per unit of the hero's sideways speed

float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// The hero bike's sideways speed (along z), 0 without one.
float hero_side_speed() {
    const player* pl = G::get(&G::PL);
    const bike* b = pl ? pl->hero_bike() : nullptr;
    return b && b->bike_RB ? b->bike_RB->velocity().z : 0.0f;
}
}  // namespace

void nui_ene_gun_aiming::place_marker(float x) {
    eng::Transform* m = aim_point.get();
    if (!m) return;
    // Under the canvas the layout places a rectangle by its anchored position, so it goes through
    // the rectangle; a plain transform takes the position itself.
    if (auto* rt = m->gameObject()->getComponent<eng::RectTransform>()) rt->placeAt({x, 0, 0});
    else m->setLocalPosition({x, 0, 0});
}

void nui_ene_gun_aiming::onEnable() {
    place_marker(0);
    X = 0;
    vel = hero_side_speed() * -kSidePush;
    if (aim_point) aim_point->setLocalScale({0.1f, 0.1f, 0.1f});
}

void nui_ene_gun_aiming::update() {
    const float dt = eng::Time::deltaTime();
    const float du = eng::Time::unscaledDeltaTime();
    task_combat* C = G::AME ? G::AME->COMBAT() : nullptr;
    // Fast-forwarded play leaves no chance to dodge, so every shot misses.
    if (eng::Time::timeScale() > 2) X = kHalfWidth;
    // The swing is always pulled back toward and past the centre.
    vel = lerp(vel, -sign(X) * kMaxSwing, dt * vel_lvl);
    if (std::fabs(vel) > kMaxSwing) vel = sign(vel) * kMaxSwing;
    X += dt * (vel + kSidePush * hero_side_speed());
    if (X < -kHalfWidth || X > kHalfWidth) {
        // Pushed to an end: the enemy fires at once, and misses.
        X = std::clamp(X, -kHalfWidth, kHalfWidth);
        vel = 0;
        if (C) C->attak_culldown = 10000;
    }
    if (eng::Transform* m = aim_point.get()) {
        const float s = aim_size.evaluate(C ? C->attak_culldown : 0.0f) * x_pos_size.evaluate(std::fabs(X) / kHalfWidth);
        m->setLocalScale({s, s, s});
    }
    if (const biker* b = BIKER.get(); b && !b->ene_aiming) gameObject()->setActive(false);
    const bool on_target = aimed();
    if (AIMOK) AIMOK->setActive(on_target);
    if (const eng::Transform* m = aim_point.get()) place_marker(lerp(m->localPosition().x, on_target ? X * 0.85f : X, du * 15));
}

ENG_KIND(nui_ene_gun_aiming)
