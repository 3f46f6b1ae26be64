#include "game/enemies/gun_props.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/player/biker.h"
#include "game/player/player.h"

int gun_props::own_count(const char* name) const {
    for (const property* p : prop)
        if (p && p->name == name) return static_cast<int>(std::nearbyint(p->count));
    return -1;
}

int gun_props::get_bullets_in_box() const { return own_count("bullets_in_box"); }

int gun_props::get_actual_lvl(const std::string& prop) {
    int level = -1;
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    if (hero && hero->PROPS)
        if (property* p = hero->PROPS->GET_ID("gun_" + prop)) level += static_cast<int>(std::nearbyint(p->count));
    return level;
}

float gun_props::get_power() const {
    game_state* gs = G::get(&G::GSTATE);
    const float damage = gs ? gs->get_player_perks_val("damage") : 1.0f;
    const int power = own_count("power");
    return static_cast<float>(power < 0 ? 0 : power) * 0.5f + damage * 0.5f;
}

ENG_KIND(gun_props)
