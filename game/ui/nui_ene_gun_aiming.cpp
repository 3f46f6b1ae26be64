#include "game/ui/nui_ene_gun_aiming.h"

#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "game/player/biker.h"

void nui_ene_gun_aiming::onEnable() {}

void nui_ene_gun_aiming::update() {
    if (aim_point) X = aim_point->localPosition().x;
}

ENG_KIND(nui_ene_gun_aiming)
