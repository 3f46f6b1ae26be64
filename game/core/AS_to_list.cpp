/*
 * Registers AS with the hub's audio manager on enable, first adopting the object's own AudioSource
 * if unset, so that disabling removes the same one.
 */
#include "game/core/AS_to_list.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "game/core/G.h"
#include "game/core/audio.h"

void AS_to_list::onEnable() {
    if (!AS) AS = gameObject()->getComponent<eng::AudioSource>();
    if (!AS) return;
    if (audio* a = G::get(&G::AUDIO)) a->ASS_add(AS.get());
}

void AS_to_list::onDisable() {
    if (!AS) return;
    if (audio* a = G::get(&G::AUDIO)) a->ASS_remove(AS.get());
}

ENG_KIND(AS_to_list)
