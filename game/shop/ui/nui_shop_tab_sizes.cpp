/*
 * Computes the shop tabs' layouts from a phase that grows while a tab is selected and shrinks
 * otherwise, and applies them each frame. The caller keeps each tab's phase and old_select between
 * calls.
 */
#include "game/shop/ui/nui_shop_tab_sizes.h"

#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/shop/nui_shop.h"

namespace shop_tabs {

// From b 0 to 1 the width goes from 92.6 to 192.6 and x from -160 to -210, half the added width.
layout bike_tab(bool selected, float b) {
    return {{92.6f + 100 * b, selected ? 54.6f + 10 * b : 54.6f}, {-160 - 50 * b, 21.6f}};
}

layout gun_tab(bool selected, float b) {
    // At b 1 the height is 134.6 when selected but 64.6 when not, so deselecting shrinks the tab
    // at once, before the phase runs down.
    if (selected) return {{92.6f, 54.6f + 80 * b}, {30, 21.6f + 40 * b}};
    return {{92.6f, 54.6f + 10 * b}, {30, 21.6f + 20 * b}};
}

float blend(float phase) {
    const G* hub = G::AME;
    if (!hub || hub->curves.blend.keys().empty()) return eng::math::clamp01(phase);
    return hub->curves.blend.evaluate(phase);
}

bool is_current(const std::string& name) {
    const nui_shop* shop = G::get(&G::SHOP);
    return shop && shop->cur_subshop_name() == name;
}

namespace {
void place(eng::RectTransform* rt, const layout& l) {
    if (!rt) return;
    rt->sizeDelta = l.size;
    rt->placeAt({l.position.x, l.position.y, 0});
}
}  // namespace

bool step_tab(const char* subshop, layout (*table)(bool, float), eng::RectTransform* tab, eng::RectTransform* marker,
              bool& old_select, float& phase, float dt) {
    const bool selected = is_current(subshop);
    phase = eng::math::clamp01(phase + (selected ? grow_rate : -grow_rate) * dt);
    const layout l = table(selected, blend(phase));
    place(tab, l);
    if (selected) {
        if (marker) {
            marker->placeAt({l.position.x, l.position.y, 0});
            marker->sizeDelta = l.size + marker_margin;
        }
    } else if (old_select && marker) {
        // Runs only on the frame of deselection, as old_select is cleared below.
        marker->sizeDelta = marker_left_size;
    }
    old_select = selected;
    return selected;
}

}  // namespace shop_tabs
