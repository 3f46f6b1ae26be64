/*
 * Keeps the race button in step with the chosen bike and the speed limit. Enabling puts it in its
 * locked look and writes the limit into the description once; update then tests the shop's bike
 * each frame and opens or locks the button when the answer changes. The active state of press2race
 * doubles as the memory of the last answer.
 */
#include "game/shop/ui/nui_shop_race_btn.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/number_text.h"
#include "game/shop/item.h"
#include "game/shop/nui_shop.h"
#include "game/story/special_place_slider.h"
#include "game/ui/nui_controller.h"

namespace {

const char* const locked_glyph = "<color=#000000>!  </color>";

// Touches the object only on a change, so calling it every frame costs no repeated setActive.
void show(eng::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

}  // namespace

void nui_shop_race_btn::onEnable() {
    show(speed_danger.get(), false);
    if (ICO) ICO->text = locked_glyph;
    show(press2race.get(), false);
    if (descript) {
        const game_state* gs = G::get(&G::GSTATE);
        std::string d = localization::text("chose_bike_vs_speed_limit");
        d += " <size=20><color=#EEC43C>Ϥ</color>";
        append_number(d, gs ? gs->get_speed_limit() : 0);
        d += "</size>";
        descript->text = std::move(d);
    }
}

void nui_shop_race_btn::update() {
    show(bike_quoterbox.get(), false);
    const nui_shop* shop = G::get(&G::SHOP);
    nui_controller* ui = G::get(&G::NUIcontroller);
    const game_state* gs = G::get(&G::GSTATE);
    eng::GameObject* bike = shop ? shop->shop_bike.get() : nullptr;
    const int level = ui ? ui->get_bike_lvl(bike) : 0;
    const int limit = gs ? gs->get_speed_limit() : 0;
    const item* it = shop && bike ? shop->item_by_name(bike->name) : nullptr;
    // With a limit of 80, an open bike of level 60 races with the warning, one of 80 races without
    // it, and one of 90 is locked.
    if (can_race(level, limit, it && it->open)) {
        show(speed_danger.get(), level < limit);
        if (press2race && !press2race->activeSelf()) {
            press2race->setActive(true);
            if (ICO) ICO->text = "Υ";
        }
    } else {
        show(speed_danger.get(), false);
        if (press2race && press2race->activeSelf()) {
            if (ICO) ICO->text = locked_glyph;
            press2race->setActive(false);
        }
    }
}

void nui_shop_race_btn::onDisable() { show(speed_danger.get(), false); }

void nui_shop_race_btn::press_race() {
    if (special_place_slider* menu = G::get(&G::SPSLIDER)) menu->press_play();
}

ENG_KIND(nui_shop_race_btn)
