/*
 * Keeps one reusable set of bike parts that is hidden and shown instead of being created per
 * explosion. bang_bike places the wreck and stores the velocity, activating the object makes
 * onEnable throw the parts, and update counts the time and deactivates it again.
 */
#include "game/player/broken_bike.h"

#include "engine/content/Registration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/effects.h"
#include "game/player/player.h"

using eng::Vec3;

namespace {
// Every part rests lying along the bike: this is its local orientation when thrown again.
constexpr Vec3 kRestEuler{-90, 0, 0};
}  // namespace

void broken_bike::bang_bike(bike* B) {
    if (!B) return;
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    const Vec3 at = B->transform()->position();
    // Only a bike ahead of the hero explodes: one behind him is out of the picture.
    if (!hero || !(at.x > hero->transform()->position().x)) return;
    // Played before the check for a wreck in use, so a second explosion still shows its effect.
    if (effects* ef = G::get(&G::EF)) ef->bike_bang(at.x, at.y, at.z);
    eng::GameObject* go = GO ? GO.get() : gameObject();
    if (go->activeSelf()) return;
    timer = 0;
    eng::Transform* t = TR ? TR.get() : transform();
    t->setPosition(at);
    t->setRotation(B->transform()->rotation());
    // Must be set before setActive, because onEnable reads Vel while throwing the parts; a bike
    // without a body gives zero.
    Vel = B->bike_RB ? B->bike_RB->velocity() : Vec3{};
    go->setActive(true);
}

void broken_bike::onEnable() {
    if (!started) {
        for (_part& p : parts)
            if (p.TR) p.start_pos = p.TR->localPosition();
        // From now on start_pos is kept: reading it again would store the scattered positions of
        // the last flight.
        started = true;
    } else {
        for (_part& p : parts)
            if (p.TR) {
                p.TR->setLocalPosition(p.start_pos);
                p.TR->setLocalEulerAngles(kRestEuler);
            }
    }
    for (_part& p : parts) {
        if (p.TR) p.TR->gameObject()->setActive(true);
        if (!p.RB) continue;
        const float sx = eng::Random::range(-15.0f, 15.0f);
        const float sy = eng::Random::range(-10.0f, 10.0f);
        const float sz = eng::Random::range(-10.0f, 10.0f);
        // With a bike velocity of 20 along x, a part leaves at 5 to 35 along x.
        p.RB->setVelocity(Vel + Vec3{sx, sy, sz});
        const float ax = eng::Random::range(0.5f, 1.0f);
        const float ay = eng::Random::range(0.5f, 1.0f);
        const float az = eng::Random::range(0.5f, 1.0f);
        const float sign = eng::Random::range(0, 2) == 0 ? -1.0f : 1.0f;
        // One sign serves all three axes, so each component is 350 to 700 in size and they all
        // turn the same way.
        p.RB->setAngularVelocity(Vec3{ax, ay, az} * 700 * sign);
    }
}

void broken_bike::update() {
    timer += eng::Time::deltaTime();
    if (timer > kShowTime) (GO ? GO.get() : gameObject())->setActive(false);
}

ENG_KIND(broken_bike)
