/*
 * Looks up the shared game state afresh on each call and keeps none of its own. The text helpers
 * append to the caller's string, so the order of calls is the order of the output. The lookups
 * chain from the player or the shop down to a single property, and a null at one link is passed on
 * as the result.
 */
#include "game/ui/state_print_parts.h"

#include "engine/core/GameObject.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/core/properties.h"
#include "game/core/symbols.h"
#include "game/enemies/gun_props.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/nui_shop.h"
#include "game/ui/nui.h"

namespace state_print {

// The field is chosen by a pointer to member, so one function serves any string glyph of the
// table.
void glyph(std::string& out, std::string symbols::*field) {
    if (const symbols* s = G::get(&G::SYM)) out += s->*field;
}

void localised(std::string& out, std::string_view id) { localization::append_text(id, out); }

biker* hero() {
    player* pl = G::get(&G::PL);
    return pl ? pl->bikerS.get() : nullptr;
}

nui_shop* shop() { return G::get(&G::SHOP); }

bool in_group(std::string_view name) {
    const nui* ui = G::get(&G::NUI);
    return ui && ui->cur_group == name;
}

// A matching sub-shop name is not enough: with another group current the answer is still false.
bool in_subshop(std::string_view name) {
    const nui_shop* s = shop();
    return s && in_group("shop") && s->cur_subshop_name() == name;
}

eng::GameObject* shown_bike() {
    nui_shop* s = shop();
    return s ? s->shop_bike.get() : nullptr;
}

eng::GameObject* shown_rider() {
    nui_shop* s = shop();
    return s ? s->shop_biker.get() : nullptr;
}

eng::GameObject* shown_gun() {
    nui_shop* s = shop();
    return s ? s->shop_gun.get() : nullptr;
}

gun_props* shown_gun_props() {
    eng::GameObject* go = shown_gun();
    return go ? go->getComponent<gun_props>() : nullptr;
}

gun_props* hero_gun_props() {
    biker* h = hero();
    return h ? h->gunS.get() : nullptr;
}

property* prop_of(eng::GameObject* go, const std::string& name) {
    // The object may have no property list; the overload below turns that null into a null result.
    return go ? prop_of(go->getComponent<properties>(), name) : nullptr;
}

property* prop_of(properties* list, const std::string& name) { return list ? list->GET_ID(name) : nullptr; }

}  // namespace state_print
