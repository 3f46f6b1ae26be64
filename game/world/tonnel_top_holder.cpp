#include "game/world/tonnel_top_holder.h"

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/theme_controller.h"

void tonnel_top_holder::onEnable() {
    switch_off_fx = false;
    change_water = false;
}

void tonnel_top_holder::update() {
    player* pl = G::get(&G::PL);
    eng::Transform* hero = (pl && pl->bikerS) ? pl->bikerS->transform() : nullptr;
    if (!hero || !(eng::Time::timeScale() < 1.5f)) return;
    eng::Transform* top = TR ? TR.get() : transform();
    const float heroX = hero->position().x;
    const float topX = top->position().x;
    if (!switch_off_fx && topX < heroX + 15) {
        if (theme_controller* TC = G::get(&G::THEME)) TC->set_PS_off();
        switch_off_fx = true;
    }
    if (!change_water && topX < heroX - 3) {
        if (theme_controller* TC = G::get(&G::THEME)) TC->set_water(true);
        change_water = true;
    }
    if (topX < heroX - 5) gameObject()->setActive(false);
}

ENG_KIND(tonnel_top_holder)
