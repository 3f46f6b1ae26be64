#include "game/player/bike_nitro_fx.h"

#include "engine/content/Registration.h"
#include "game/player/bike.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/player.h"

void bike_nitro_fx::show() {
    hide = false;
    if (!gameObject()->activeSelf()) gameObject()->setActive(true);
}

void bike_nitro_fx::update() {
    const float dt = eng::Time::deltaTime();
    show_phase = eng::math::clamp01(show_phase + (hide ? -dt : 2 * dt));
    hide = true;  // the bike asks again each frame it burns
}

void bike_nitro_fx::onDisable() {
    if (player* pl = G::get(&G::PL)) player::remove(pl->combat_wait_list, gameObject());
}

ENG_KIND(bike_nitro_fx)
