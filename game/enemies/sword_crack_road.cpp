/*
 * Drives a hazard that runs past the hero and then dies away. hide_timer splits update in two: at
 * 0 the crack moves, shakes and hits, and any other value only counts toward the switch-off.
 * onEnable sets it back to 0 and takes the speed anew, so the same object can be switched on
 * again.
 */
#include "game/enemies/sword_crack_road.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Vec3;

namespace {
constexpr float kSpeedFactor = 1.65f;
constexpr float kMinSpeed = 20;
constexpr float kStopAhead = 5;   // it stops this far ahead of the hero
constexpr float kOffAfter = 5;    // seconds from its stop to its switch-off
constexpr float kHitRadius = 2;
constexpr float kShakeRange = 10;

}  // namespace

void sword_crack_road::onEnable() {
    hide_timer = 0;
    if (PS) {
        PS->emission.enabled = true;
        PS->play();
    }
    biker* h = player::ride_hero();
    // A bike speed of 17 gives 28.05; below about 12.1 the minimum of 20 holds. Without a hero on
    // a bike the earlier speed stays.
    if (h && h->BIKE) speed = std::max(h->BIKE->prop_speed * kSpeedFactor, kMinSpeed);
}

void sword_crack_road::update() {
    if (!TR) return;
    const float dt = eng::Time::deltaTime();
    biker* h = player::ride_hero();

    if (hide_timer != 0) {
        hide_timer += dt;
        if (hide_timer > kOffAfter) {
            gameObject()->setActive(false);
            return;
        }
    } else {
        // No world-origin reset while the crack runs: it would jump under the hero's wheels.
        if (road_builder* BLD = G::get(&G::BLD); BLD && BLD->xpos_delay < 5) BLD->xpos_delay = 5;
        TR->setPosition(TR->position() + Vec3{speed * dt, 0, 0});
        if (h) {
            const Vec3 p = TR->position();
            const Vec3 hp = h->transform()->position();
            if (p.x > hp.x + kStopAhead) {
                // Not 0, because 0 means running.
                hide_timer = 0.01f;
                if (PS) PS->emission.enabled = false;
            }
            // At 4 apart along x the shake is 0.6. It is only ever raised here, so a stronger
            // shake from elsewhere is kept.
            const float s = 1 - eng::math::clamp01(std::fabs(hp.x - p.x) / kShakeRange);
            if (cam* C = G::get(&G::camS); C && C->cam_shake < s) C->cam_shake = s;
            const bike* B = h->BIKE.get();
            // bike::KILL ends the kinematic state, so a bike already thrown is not hit again.
            const bool rides = B && B->bike_RB && B->bike_RB->isKinematic();
            if ((p - hp).length() < kHitRadius && rides && !B->ignor_crash) {
                if (h->OBJ) h->OBJ->change_life(-1, "hit by sword_crack_road");
                h->KILL();
                eng::Log::info("king: the road crack knocks the hero off");
            }
        }
    }

    if (AS) {
        // Silent 1 s after the stop, well before the switch-off.
        AS->volume = eng::math::clamp01(1 - hide_timer);
        AS->pitch = eng::Time::timeScale() > 0 ? 1.0f : 0.0f;
    }
}

ENG_KIND(sword_crack_road)
