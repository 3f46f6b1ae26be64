#include "game/enemies/gun_props.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/player/biker.h"
#include "game/core/symbols.h"
#include "game/enemies/aim_point.h"
#include "game/player/player.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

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

std::string gun_props::print_bullets(const aim_point* is_aimpoint) const {
    const nui* ui = G::get(&G::NUI);
    const bool in_shop = ui && ui->cur_group == "shop";
    const symbols* sym = G::get(&G::SYM);
    const std::string bullet = sym ? sym->bs_single_bullet : std::string();
    game_state* gs = G::get(&G::GSTATE);
    const float perk = gs ? gs->get_player_perks("bullet").perk_greater : 0.0f;
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    const property* upgrade = hero && hero->PROPS ? hero->PROPS->GET_ID("gun_bullets") : nullptr;

    std::string row = in_shop ? "" : "<color=#3DAC90FF>";
    const int base = static_cast<int>(std::nearbyint(static_cast<float>(get_prop("bullets")) + perk));
    for (int k = 0; k < base; ++k) row += bullet;
    const int extra = upgrade ? static_cast<int>(std::nearbyint(upgrade->count)) : 0;
    if (!in_shop) row += is_aimpoint ? "</color>" : "</color><color=#EEC43CFF>";
    for (int k = 0; k < extra; ++k) row += bullet;
    if (!in_shop && !is_aimpoint) row += "</color>";
    if (row.empty() || (is_aimpoint && is_aimpoint->bullets_count <= 0)) return "<color=#3DAC90FF>-</color>";
    return row;
}

std::string gun_props::print_power(bool shop) const {
    const float p = get_power();
    std::string row = nui_controller::print_life(p);
    if (shop && p != static_cast<float>(get_prop("power")) * 0.5f) return "<color=#EEC43CFF>" + row + "</color>";
    return row;
}

ENG_KIND(gun_props)
