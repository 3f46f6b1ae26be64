/*
 * Puts a randomly drawn entry of SPRITES into IMG, and leaves IMG alone when there is none.
 */
#include "game/core/develop_greetings.h"

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "engine/ui/Graphic.h"

void develop_greetings::onEnable() {
    if (!IMG || SPRITES.empty()) return;
    IMG->sprite = SPRITES[eng::Random::range(0, static_cast<int>(SPRITES.size()))];
}

ENG_KIND(develop_greetings)
