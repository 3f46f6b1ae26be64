/*
 * Runs a ring of recycled buttons over the item list of the current sub-shop. Reload deals the
 * items out to the buttons, and update then moves them each frame: it folds a finished drag into
 * the button positions, glides the current button to the selector and lets check_btns_borders
 * recycle those that left the window. A choice, by drag or by press, goes through
 * manual_select_cur_btn, which has the shop inspect the item. The buttons must exist first, so
 * prepare has to run before Reload can fill anything.
 */
#include "game/shop/nui_shop_selector.h"

#include <cmath>
#include <string>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_shop_selector_btn.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/ui/ui_place.h"

namespace {

using ui_place::local_y;
using ui_place::move_y;
using ui_place::place_local;

eng::Transform* btn_tr(const nui_shop_selector_btn* b) {
    if (!b) return nullptr;
    return b->TR ? b->TR.get() : b->transform();
}

// The items the wheel shows: those of the current sub-shop, or none.
const std::vector<item*>* shown_items() {
    // An empty list gives null as well, so a caller that gets a list can count on at least one
    // item and may divide by its size.
    const nui_shop* shop = G::get(&G::SHOP);
    const nui_shop::_subshop* s = shop ? shop->cur_subshop : nullptr;
    if (!s || !s->ITEMS_SG || s->ITEMS_SG->ITEMS.empty()) return nullptr;
    return &s->ITEMS_SG->ITEMS;
}

int index_of(const std::vector<item*>& items, const item* it) {
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k] == it) return static_cast<int>(k);
    // Tells callers that the item is not in the list; an item listed twice gives its first place.
    return -1;
}

// The second modulo brings negative indices back into range: -3 in a list of 8 gives -3, then 5.
// The count must be above 0.
int wrap(int index, int count) { return ((index % count) + count) % count; }

bool pointer_held() { return eng::Input::getMouseButton(0) || eng::Input::touchCount() > 0; }

}  // namespace

void nui_shop_selector::prepare() {
    eng::World* w = world();
    // Existing buttons end the call, so a second start-up adds no further set.
    if (!w || !btn_itemGO || !slider_TR || !btns.empty()) return;
    const float y0 = local_y(selector_TR.get());
    btns.reserve(button_count);
    for (int k = 0; k < button_count; ++k) {
        eng::GameObject* b = w->instantiate(btn_itemGO.get(), slider_TR.get());
        auto* btn = b->getComponent<nui_shop_selector_btn>();
        if (btn && !btn->TR) btn->TR = b->transform();
        // Button 0 lies on the selector and each next one 45 units higher, so button 3 starts 135
        // above it.
        place_local(b->transform(), {0, y0 + button_spacing * static_cast<float>(k), 0});
        btns.push_back(btn);
    }
}

int nui_shop_selector::get_index() const {
    const nui_shop* shop = G::get(&G::SHOP);
    const game_state* gs = G::get(&G::GSTATE);
    const std::vector<item*>* items = shown_items();
    if (!shop || !items) return 0;
    const std::string& sub = shop->cur_subshop_name();
    const eng::GameObject* current = nullptr;
    if (gs) {
        if (sub == "subshop_char") current = gs->cur_biker.get();
        else if (sub == "subshop_bike") current = gs->cur_bike.get();
        else if (sub == "subshop_gun") current = gs->cur_gun.get();
    }
    // Other sub-shops compare an empty name, which no template bears.
    if (!current || current->name.empty()) return 0;
    for (size_t k = 0; k < items->size(); ++k) {
        const item* it = (*items)[k];
        // Templates are matched by name and the first match wins; without a match the wheel starts
        // at item 0.
        if (it && it->prefab && it->prefab->name == current->name) return static_cast<int>(k);
    }
    return 0;
}

void nui_shop_selector::Reload(int index) {
    nui_shop* shop = G::get(&G::SHOP);
    if (selector_IM && shop && shop->cur_subshop) selector_IM->color = shop->cur_subshop->COLOR;
    veloc = 0;
    const std::vector<item*>* items = shown_items();
    if (!items || btns.empty()) return;

    // The button places below are reckoned with the slider at rest, so leftover drag travel has to
    // go first.
    place_local(slider_TR.get(), {0, 0, 0});
    // Set directly and not through manual_select_cur_btn, so a reload plays no sound and inspects
    // no item by that path.
    cur_btn = btns.front();
    const int count = static_cast<int>(items->size());
    index = index < 0 ? get_index() : wrap(index, count);

    item* first = (*items)[static_cast<size_t>(index)];
    eng::Log::info("index " + (first ? first->name : std::string()));

    if (shop->cur_subshop_name() == "subshop_perks") {
        // Only packs can be shown in the inspector; any other item in the list is passed over.
        item_perk_shop* pack = first ? first->is_perk_shop() : nullptr;
        const nui_subshop_item_inspector* inspector = shop->SUBSHOP_ITEM_INSPECTOR.get();
        // Showing a pack sends the wheel to that pack in turn, so one that the inspector already
        // holds is not shown again.
        if (pack && !(inspector && inspector->cur_item == pack)) shop->show_item_perk_shop(pack);
    }

    const float y0 = local_y(selector_TR.get());
    for (size_t k = 0; k < btns.size(); ++k) {
        nui_shop_selector_btn* b = btns[k].get();
        if (!b) continue;
        b->set_button((*items)[static_cast<size_t>(index)]);
        place_local(btn_tr(b), {0, y0 + button_spacing * static_cast<float>(k), 0});
        // A short list repeats around the ring: with 4 items and a start at 3, the buttons show 3,
        // 0, 1, 2, 3 and so on.
        index = index + 1 >= count ? 0 : index + 1;
    }
    // With the slider at rest, button 9 lies 405 above the selector, past the upper limit of 360,
    // so it moves to 45 below. There it shows the item before the first one: with 12 items from
    // index 0, 9 - 10 wraps to 11.
    check_btns_borders();
}

item* nui_shop_selector::top_bottom(bool upward, const nui_shop_selector_btn* btn) const {
    const std::vector<item*>* items = shown_items();
    if (!items || !btn) return nullptr;
    const int count = static_cast<int>(items->size());
    const int k = index_of(*items, btn->ITEM);
    const int n = static_cast<int>(btns.size());
    // A button that changes ends passes all the others, so its item shifts by the number of
    // buttons: with 12 items and 10 buttons, item 3 becomes 1 going up and 5 going down. An item
    // not in the list counts as item 0.
    return (*items)[static_cast<size_t>(wrap((k < 0 ? 0 : k) + (upward ? n : -n), count))];
}

void nui_shop_selector::check_btns_borders() {
    const float s = local_y(slider_TR.get());
    const float sel = local_y(selector_TR.get());
    // The window reaches from 90 below the selector to span - 90 above it, exactly one span, so a
    // button that has just left at one end lands inside at the other and is not sent straight
    // back.
    const float span = button_spacing * static_cast<float>(btns.size());
    for (auto& b : btns) {
        eng::Transform* t = btn_tr(b.get());
        if (!t || s + local_y(t) >= sel - 90) continue;
        b->set_button(top_bottom(true, b.get()));
        move_y(t, span);
    }
    for (auto& b : btns) {
        eng::Transform* t = btn_tr(b.get());
        if (!t || s + local_y(t) <= sel + span - 90) continue;
        b->set_button(top_bottom(false, b.get()));
        move_y(t, -span);
    }
}

void nui_shop_selector::check_cur_btn() {
    const float s = local_y(slider_TR.get());
    const float sel = local_y(selector_TR.get());
    nui_shop_selector_btn* nearest = nullptr;
    float best = 10000;
    for (auto& b : btns) {
        if (!b) continue;
        // The buttons are children of the slider, so its travel is added before the distance to
        // the selector is taken.
        const float dist = std::fabs(s + local_y(btn_tr(b.get())) - sel);
        if (dist < best) {
            best = dist;
            nearest = b.get();
        }
    }
    if (nearest) manual_select_cur_btn(nearest);
}

void nui_shop_selector::manual_select_cur_btn(nui_shop_selector_btn* btn) {
    // Staying on the same button ends here, so a slow drag does not repeat the sound or the
    // inspection.
    if (!btn || cur_btn.get() == btn || !G::AME) return;
    cur_btn = btn;
    if (audio* A = G::get(&G::AUDIO)) A->play("ui_shop_select");
    // When a drag makes the choice, update counts this down from the same frame on, so the next
    // search comes three frames later.
    hold_check_cur_btn = 3;
    nui_shop* shop = G::get(&G::SHOP);
    const std::vector<item*>* items = shown_items();
    if (shop && items) {
        const int k = index_of(*items, btn->ITEM);
        if (k >= 0) shop->set_subshop_inspected_item(k);
    }
}

void nui_shop_selector::update() {
    const float dt = eng::Time::deltaTime();
    const bool held = pointer_held();
    const float s = local_y(slider_TR.get());

    if (!held && std::fabs(s) > 0.05f) {
        // The drag is over: the slider goes back to rest and the buttons keep their place on screen.
        place_local(slider_TR.get(), {0, 0, 0});
        // What the slider loses each button gains: with the slider at 30, a button at 45 goes to
        // 75.
        for (auto& b : btns) move_y(btn_tr(b.get()), s);
    }
    // Read again, as the slider may just have been put back to 0.
    const float y = local_y(slider_TR.get());
    if (held && std::fabs(y) > 0.05f) veloc = eng::math::lerp(veloc, y - last_y, std::min(1.0f, 50 * dt));
    last_y = y;

    if (!held && std::fabs(y) < 0.05f) {
        if (cur_btn) {
            veloc = eng::math::clamp(eng::math::lerp(veloc, 0, std::min(1.0f, 20 * dt)), -100.0f, 50.0f);
            const float gap = local_y(selector_TR.get()) - local_y(btn_tr(cur_btn.get()));
            // The pull is a tenth of the remaining gap, at most 5. At 60 frames a second the blend
            // factor is capped at 1, so a gap of 45 gives a speed of 4.5 and a step of 15 units.
            veloc = eng::math::lerp(veloc, 0.1f * eng::math::clamp(gap, -50.0f, 50.0f), std::min(1.0f, 100 * dt));
        } else {
            veloc = eng::math::lerp(veloc, 0, std::min(1.0f, 20 * dt));
        }
        veloc = eng::math::clamp(veloc, -100.0f, 100.0f);
        const float step = veloc * dt * 200;
        for (auto& b : btns) move_y(btn_tr(b.get()), step);
    }
    check_btns_borders();

    // The search runs only during a drag, so the glide afterwards keeps one fixed target. It
    // follows the border check and thus measures buttons already in their new places.
    if (held && hold_check_cur_btn == 0) check_cur_btn();
    if (hold_check_cur_btn > 0) hold_check_cur_btn -= 1;
}

ENG_KIND(nui_shop_selector)
