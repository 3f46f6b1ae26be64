/*
 * Resets the panel's sections at each enable and passes its button presses on to the hub's
 * interface objects, doing nothing when those are absent.
 */
#include "game/shop/ui/nui_add_coins_manager.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/story/arcade.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

void nui_add_coins_manager::btn_earn_in_arcade() {
    if (nui* ui = G::get(&G::NUI)) ui->remove_group("add_coins");
}

void nui_add_coins_manager::press_get_coins() {
    if (nui_controller* C = G::get(&G::NUIcontroller)) C->press_add_coins_btn();
}

void nui_add_coins_manager::onEnable() {
    if (arcade_holder) arcade_holder->setActive(false);
    if (arcade_paid_holder) arcade_paid_holder->setActive(false);
    for (auto& go : free2play)
        if (go) go->setActive(false);
    for (auto& go : paid)
        if (go) go->setActive(true);
    const arcade* A = G::get(&G::ARCADE);
    const nui* ui = G::get(&G::NUI);
    const bool arcade_level = A && !A->cur_id.empty();
    // This holder was hidden above, so it stays hidden unless one condition holds; a missing
    // arcade or interface merely fails its own test.
    if (arcade_paid_holder && (arcade_level || (ui && ui->cur_group == "map"))) arcade_paid_holder->setActive(true);
}

ENG_KIND(nui_add_coins_manager)
