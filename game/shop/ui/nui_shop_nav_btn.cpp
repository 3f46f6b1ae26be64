/*
 * Looks the interface controller up in the hub at each press instead of keeping a pointer to it;
 * with none there, a press does nothing.
 */
#include "game/shop/ui/nui_shop_nav_btn.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/ui/nui_controller.h"

void nui_shop_nav_btn::press_mmenu2shop() {
    if (nui_controller* C = G::get(&G::NUIcontroller)) C->press_mmenu2shop();
}

void nui_shop_nav_btn::press_exit_shop() {
    if (nui_controller* C = G::get(&G::NUIcontroller)) C->press_exit_shop();
}

void nui_shop_nav_btn::press_add_coins_btn() {
    if (nui_controller* C = G::get(&G::NUIcontroller)) C->press_add_coins_btn();
}

ENG_KIND(nui_shop_nav_btn)
