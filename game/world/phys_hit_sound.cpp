/*
 * Compares the body's velocity on consecutive updates and plays the sound where the body is when
 * the change exceeds the threshold; the first update after enabling only records a velocity.
 */
#include "game/world/phys_hit_sound.h"

#include "engine/content/Registration.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/G.h"
#include "game/core/audio.h"

void phys_hit_sound::onEnable() {
    if (RB) oldVEL = RB->velocity();
    first_frame = false;
}

void phys_hit_sound::update() {
    if (!RB) return;
    const eng::Vec3 vel = RB->velocity();
    if (first_frame && (oldVEL - vel).length() > tresshold && hit_sound)
        if (audio* AU = G::get(&G::AUDIO)) AU->play(hit_sound, RB->position());
    oldVEL = vel;
    first_frame = true;
}

ENG_KIND(phys_hit_sound)
