/*
 * Keeps its source on the mute list while enabled, and each frame runs down a pending delay and
 * copies the followed position.
 */
#include "game/core/audio_source_controller.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"

void audio_source_controller::awake() {
    if (!AS) AS = gameObject()->getComponent<eng::AudioSource>();
    if (!TR) TR = transform();
}

void audio_source_controller::onEnable() {
    if (ignore_add_to_ASlist || !AS) return;
    if (audio* a = G::get(&G::AUDIO)) a->ASS_add(AS.get());
}

void audio_source_controller::onDisable() {
    if (ignore_add_to_ASlist || !AS) return;
    if (audio* a = G::get(&G::AUDIO)) a->ASS_remove(AS.get());
}

void audio_source_controller::update() {
    if (delay > 0) {
        delay -= eng::Time::deltaTime();
        // Once the delay is spent the outer test fails, so each delay starts the sound once.
        if (delay <= 0 && AS) AS->play();
    }
    // Only the position is copied; rotation stays as it was.
    if (linkTR && TR) TR->setPosition(linkTR->position());
}

ENG_KIND(audio_source_controller)
