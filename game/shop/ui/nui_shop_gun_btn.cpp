/*
 * Steps the tab each frame, then lets the selection state that step returns choose which label is
 * visible.
 */
#include "game/shop/ui/nui_shop_gun_btn.h"

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/ui/nui_shop_tab_sizes.h"
#include "game/ui/nui_pl_state_controller_v2.h"

namespace {
// Compares activeSelf first, so setActive runs only on a change although this is called every
// frame; an unset label is skipped.
void show(nui_pl_state_controller_v2* label, bool on) {
    if (label && label->gameObject()->activeSelf() != on) label->gameObject()->setActive(on);
}
}  // namespace

void nui_shop_gun_btn::update() {
    const bool selected = shop_tabs::step_tab("subshop_gun", &shop_tabs::gun_tab, thisRTR.get(), selectorRTR.get(),
                                              old_select, phase, eng::Time::deltaTime());
    show(npsc2_big.get(), selected);
    show(npsc2_small.get(), !selected);
}

ENG_KIND(nui_shop_gun_btn)
