/*
 * Draws one event button and sorts pointer input into taps and scrolling. ManualStart sizes the
 * frame and calls setup_btn for the look; after that update moves the frame's height every frame,
 * depending on whether the menu's cur_btn is this button. The pointer handlers share dragged_: a
 * press clears it, the start of a drag sets it, and a click reaches press() only while it is
 * clear.
 */
#include "game/story/s_event_btn_nui.h"

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/story/s_event.h"
#include "game/story/s_event_daily.h"
#include "game/story/s_event_type.h"
#include "game/story/s_main.h"
#include "game/story/s_npc.h"
#include "game/story/special_place_slider.h"
#include "game/ui/nui_drag_scroll.h"

namespace {

// The drag area above the button, which scrolls the menu when a drag starts on a button.
nui_drag_scroll* drag_area(const eng::Component* c) {
    // The search starts at the parent and ends at the first drag area found; if that one is
    // disabled the result is null, and none further up is tried.
    for (eng::Transform* t = c->transform() ? c->transform()->parent() : nullptr; t; t = t->parent())
        if (auto* d = t->gameObject()->getComponent<nui_drag_scroll>()) return d->isActiveAndEnabled() ? d : nullptr;
    return nullptr;
}

}  // namespace

void s_event_btn_nui::ManualStart() {
    if (frame) frame->sizeDelta = {180, size};
    setup_btn();
}

void s_event_btn_nui::setup_btn() {
    if (!EVENT) return;
    if (newGO) newGO->setActive(!EVENT->new_finished);
    if (EVENT->NPC && descript) descript->text = localization::text(EVENT->NPC->name);
    if (const s_event_type* type = EVENT->TYPE) {
        if (ICO) {
            ICO->text = type->ico;
            ICO->color = type->color;
        }
        if (descript) {
            descript->color = type->color;
            // The type's name is only the fallback for an event without an NPC, while the type's
            // colour applies to both.
            if (!EVENT->NPC) descript->text = localization::text(type->name);
        }
    }
}

void s_event_btn_nui::set_size() {
    if (frame) frame->sizeDelta = {180, size};
}

void s_event_btn_nui::press() {
    special_place_slider* menu = G::get(&G::SPSLIDER);
    if (!menu || !EVENT) return;
    // The first tap only selects; a tap on the selected button acts only while its cut-scene is
    // unwatched.
    if (menu->cur_btn.get() != this) menu->manual_select_cur_btn(this, false);
    else if (EVENT->cutscene && !EVENT->cutscene_finished) menu->press_info_btn();
}

void s_event_btn_nui::update() {
    special_place_slider* menu = G::get(&G::SPSLIDER);
    const s_event_type* type = EVENT ? EVENT->TYPE : nullptr;
    if (menu && type && (type->name == "daily_waiting" || type->name == "daily")) {
        // True on one frame per new day, since the refill stores today's date and the next call
        // finds it.
        if (s_event_daily::refill_on_new_day()) {
            const s_main* story = G::get(&G::STORY);
            s_event* first_daily = story && !story->dailies.empty() ? story->dailies.front() : nullptr;
            // The rebuild destroys this button: nothing of it is touched afterwards.
            if (menu->cur_btn.get() == this) menu->update_btns_list(first_daily);
            else menu->update_btns_list();
            return;
        }
    }
    const bool selected = menu && menu->cur_btn.get() == this;
    const float dt = eng::Time::deltaTime();
    if (selected) {
        // At 60 frames a second the step is a third of the remaining gap: 0, 18, 30, 38 and so on
        // towards 54.
        size = eng::math::lerp(size, 54, dt * 20);
    } else {
        size = eng::math::lerp(size, 0, dt * 20);
        // The easing only approaches 0, so the last bit is cut off: 2.4 eases to 1.6 and becomes
        // 0.
        if (size < 2) size = 0;
    }
    set_size();
}

void s_event_btn_nui::onPointerDown(const eng::PointerEvent&) { dragged_ = false; }

void s_event_btn_nui::onBeginDrag(const eng::PointerEvent& e) {
    // Set even when no drag area is found, so the release still does not count as a tap.
    dragged_ = true;
    if (nui_drag_scroll* d = drag_area(this)) d->onBeginDrag(e);
}

void s_event_btn_nui::onDrag(const eng::PointerEvent& e) {
    if (nui_drag_scroll* d = drag_area(this)) d->onDrag(e);
}

void s_event_btn_nui::onEndDrag(const eng::PointerEvent& e) {
    if (nui_drag_scroll* d = drag_area(this)) d->onEndDrag(e);
}

void s_event_btn_nui::onPointerClick(const eng::PointerEvent&) {
    if (!dragged_) press();
}

ENG_KIND(s_event_btn_nui)
