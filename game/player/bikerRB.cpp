/*
 * Runs the clocks of a knocked-off rider's body: enabling it starts the crash-layer countdown and
 * a death clock that runs up to 5, and it switches itself off once its rider is gone or inactive.
 */
#include "game/player/bikerRB.h"

#include "engine/content/Registration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

void bikerRB::onEnable() {
    crash_layer_timer = 0.25f;
    gameObject()->setLayer(11);
    death_timer = 0;
}

void bikerRB::onDisable() { death_timer = 5; }

void bikerRB::update() {
    const float dt = eng::Time::deltaTime();
    if (death_timer < 5) death_timer += dt;
    if (crash_layer_timer > 0) {
        crash_layer_timer -= dt;
        if (crash_layer_timer <= 0) gameObject()->setLayer(10);
    }
    if (!BIKER || !BIKER->activeInHierarchy()) {
        death_timer = 5;
        gameObject()->setActive(false);
    }
}

ENG_KIND(bikerRB)
