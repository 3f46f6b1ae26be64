/*
 * Runs the shared tab step each frame with this tab's own phase and selection state, paced by the
 * frame time.
 */
#include "game/shop/ui/nui_shop_bike_btn.h"

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/ui/nui_shop_tab_sizes.h"

void nui_shop_bike_btn::update() {
    shop_tabs::step_tab("subshop_bike", &shop_tabs::bike_tab, thisRTR.get(), selectorRTR.get(), old_select, phase,
                        eng::Time::deltaTime());
}

ENG_KIND(nui_shop_bike_btn)
