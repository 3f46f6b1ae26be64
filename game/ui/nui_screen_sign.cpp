#include "game/ui/nui_screen_sign.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"

namespace {
// The hero's bike while he rides it (its body follows the ride, kinematic), else null.
const bike* ridden_hero_bike() {
    const player* pl = G::get(&G::PL);
    const bike* b = pl && pl->bikerS ? pl->hero_bike() : nullptr;
    return b && b->bike_RB && b->bike_RB->isKinematic() ? b : nullptr;
}
}  // namespace

void nui_screen_sign::reset_timer() {
    timer = turn_back_T ? 3.0f : 3.5f;
    gameObject()->setActive(true);
}

void nui_screen_sign::update() {
    timer -= 0.7f * eng::Time::unscaledDeltaTime();
    if (const bike* b = ridden_hero_bike()) {
        // The sign waits; only an arrow runs out, and only once the ride has started.
        if (timer < 2 && !(turn_back_T && b->start_ride)) timer += 1;
        if (timer > 0) {
            if (eng::Transform* arrow = turn_back_T.get()) {
                const float s = tb.evaluate(eng::math::repeat(3 * timer, 1));
                arrow->setLocalScale({s, s, s});
            } else if (eng::MeshRenderer* mr = MR.get()) {
                const bool on = std::sin(2 * eng::PI * timer) > 0;
                if (mr->enabled() != on) mr->setEnabled(on);
            }
            return;
        }
    } else {
        timer = -1;
    }
    gameObject()->setActive(false);
}

ENG_KIND(nui_screen_sign)
