// The shop's sub-shops: lookups of items by name, inspecting an item (an open one is equipped at
// once) and the lock rule with its message and the unavailable look. The showroom itself is in
// nui_shop_showroom.cpp, the bike list and the pre-gold memory in nui_shop_bikes.cpp.
#include "game/shop/nui_shop.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/Registration.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/MRlist.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/symbols.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/coinprice.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop_selector.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"

namespace {

// These preset names are both passed to message::show and compared with the preset on screen, so
// the two uses must share one spelling.
const char* const kCoinLock = "shop_coin_lock";
const char* const kStoryLock = "shop_story_lock";
const char* const kGiftLock = "shop_gift_lock";

bool window_shown(const message* msg) { return msg && msg->GO && msg->GO->activeSelf(); }

// Hiding the window leaves `current` as it was, so the preset's name counts only while the window
// is active.
bool window_shows(const message* msg, const char* preset) {
    return window_shown(msg) && msg->current && msg->current->name == preset;
}

void hide_window(message* msg) {
    if (msg && msg->GO) msg->GO->setActive(false);
}

}  // namespace

const std::string& nui_shop::cur_subshop_name() const {
    // Gives the returned reference a string that outlives the call when no sub-shop is current.
    static const std::string none;
    return cur_subshop ? cur_subshop->name : none;
}

// ---- Lookups --------------------------------------------------------------------------------------

item* nui_shop::item_by_name(const std::string& name) const {
    // Compares the template's name and not the item's own, because the callers here start from a
    // showroom model. Items without a prefab never match, and the first match in sub-shop order
    // wins.
    for (const _subshop& s : subshop) {
        if (!s.ITEMS_SG) continue;
        for (item* it : s.ITEMS_SG->ITEMS)
            if (it && it->prefab && it->prefab->name == name) return it;
    }
    return nullptr;
}

// Unlike item_by_name, this compares the item's own name. It walks by index because the wheel and
// the inspection both take a place in the list. An unknown name leaves the shop as it is.
void nui_shop::show_item_by_name(const std::string& name) {
    for (_subshop& s : subshop) {
        if (!s.ITEMS_SG) continue;
        const std::vector<item*>& items = s.ITEMS_SG->ITEMS;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (!items[i] || items[i]->name != name) continue;
            // Copy the name: opening the sub-shop may not touch `s`, but the caller's text may be
            // one of the shop's own fields (request_on_start) that is cleared afterwards.
            const std::string subshop_name = s.name;
            // The sub-shop has to be current before the inspection below, which reads its index
            // against cur_subshop.
            start_subshop(subshop_name);
            if (SELECTOR) SELECTOR->Reload(i);
            set_subshop_inspected_item(i);
            return;
        }
    }
}

// An item of the right name that is not a pack does not end the search, so a pack of that name
// further on is still found.
item_perk_shop* nui_shop::ips_by_name(const std::string& name) const {
    for (const _subshop& s : subshop) {
        if (!s.ITEMS_SG) continue;
        for (item* it : s.ITEMS_SG->ITEMS)
            if (it && it->name == name)
                if (item_perk_shop* ips = it->is_perk_shop()) return ips;
    }
    return nullptr;
}

void nui_shop::show_item_perk_shop(item_perk_shop* IPS) {
    // An item of the perk sub-shop that is not a pack arrives here as none: nothing to show.
    if (!IPS) return;
    if (audio* a = G::get(&G::AUDIO)) a->click();
    if (SUBSHOP_ITEM_INSPECTOR) SUBSHOP_ITEM_INSPECTOR->set_ITEM(IPS);
    // The inspector already has the pack at this point; a missing or inactive wheel is simply not
    // moved.
    if (SELECTOR && SELECTOR->gameObject()->activeInHierarchy()) {
        int index = -1;
        if (cur_subshop && cur_subshop->ITEMS_SG) {
            const std::vector<item*>& items = cur_subshop->ITEMS_SG->ITEMS;
            for (int i = 0; i < static_cast<int>(items.size()); ++i)
                if (items[i] == IPS) {
                    index = i;
                    break;
                }
        }
        // A pack the wheel does not list (a coin pack offered for a shortfall) leaves the wheel
        // alone: reloading it at its own place would put its current pack back in the inspector.
        if (index >= 0) SELECTOR->Reload(index);
    }
}

// ---- Inspection -----------------------------------------------------------------------------------

void nui_shop::set_subshop_inspected_item(int index) {
    // The index counts places in the current sub-shop's list, null entries included. One out of
    // range changes nothing, while a null entry clears inspected_item and leaves the showroom
    // models alone.
    if (!cur_subshop || !cur_subshop->ITEMS_SG) return;
    const std::vector<item*>& items = cur_subshop->ITEMS_SG->ITEMS;
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    item* it = items[index];
    inspected_item = it;
    const std::string& name = cur_subshop->name;
    if (it) {
        // For a rider, bike or gun the reload must precede the update, because the update takes
        // the lock and the item to equip from the showroom model, not from `it`.
        if (name == "subshop_char") {
            reload_shop_biker(it->prefab.get());
            update_subshop_char();
        } else if (name == "subshop_bike") {
            reload_shop_bike(it->prefab.get());
            update_subshop_bike();
        } else if (name == "subshop_gun") {
            reload_shop_gun(it->prefab.get());
            update_subshop_gun();
        } else if (name == "subshop_perks") {
            if (SUBSHOP_ITEM_INSPECTOR)
                if (item_perk_shop* ips = it->is_perk_shop()) SUBSHOP_ITEM_INSPECTOR->set_ITEM(ips);
        }
    }
    // Comes last, after the updates above may have changed the current rider, bike or gun. A null
    // entry gets here as well.
    if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
}

// Repeats the current sub-shop's update without reloading its model. With no sub-shop the name is
// empty and no branch matches.
void nui_shop::update_cur_subshop() {
    const std::string& name = cur_subshop_name();
    if (name == "subshop_char") update_subshop_char();
    else if (name == "subshop_bike") update_subshop_bike();
    else if (name == "subshop_gun") update_subshop_gun();
    else if (name == "subshop_perks" && inspected_item && SUBSHOP_ITEM_INSPECTOR)
        if (item_perk_shop* ips = inspected_item->is_perk_shop()) SUBSHOP_ITEM_INSPECTOR->set_ITEM(ips);
}

void nui_shop::pose_rider(bool aiming) {
    biker* b = shop_biker ? shop_biker->getComponent<biker>() : nullptr;
    if (!b) return;
    if (b->ANIM) {
        if (aiming) {
            if (aim) b->ANIM->crossFade(aim->name, 0.2f);
        } else {
            b->ANIM->crossFade("idle", 0.2f);
        }
    }
    // The gun follows the pose, to rh_item when aiming and to gun_root otherwise, even if the
    // rider has no animation to fade.
    set_gun_parent(aiming ? b->rh_item.get() : b->gun_root.get());
}

// `current` points to the game_state field to fill, so one routine serves rider, bike and gun.
// What is stored is the item's prefab; the showroom model only supplies the name to find it by. A
// closed item leaves the field alone, so the previous choice stays equipped.
void nui_shop::equip_if_open(eng::GameObject* model, eng::Ref<eng::GameObject> game_state::*current) {
    if (!model) return;
    item* it = item_by_name(model->name);
    if (!it || !it->open) return;
    if (game_state* gs = G::get(&G::GSTATE)) gs->*current = it->prefab;
}

// The lock check and the equipping both find the item by the model's name, so a showroom model has
// to keep its template's name.
void nui_shop::update_subshop_char() {
    pose_rider(false);
    check_opened(shop_biker.get());
    equip_if_open(shop_biker.get(), &game_state::cur_biker);
}

void nui_shop::update_subshop_bike() {
    pose_rider(false);
    check_opened(shop_bike.get());
    equip_if_open(shop_bike.get(), &game_state::cur_bike);
    if (bike_quotesbox && shop_bike) {
        // The text key is the model's name with "_quote" added, so a bike named "chopper" would
        // read "chopper_quote".
        const std::string quote = localization::text(shop_bike->name + "_quote");
        std::string& t = bike_quotesbox->text;
        t.clear();
        t.push_back('"');
        t.append(quote);
        t.push_back('"');
    }
}

// The aiming pose also moves the gun to rh_item; the other updates pass false, which puts it back
// at gun_root.
void nui_shop::update_subshop_gun() {
    pose_rider(true);
    check_opened(shop_gun.get());
    equip_if_open(shop_gun.get(), &game_state::cur_gun);
}

void nui_shop::update_subshop_upg() {
    if (shop_biker) pose_rider(false);
}

// ---- Locks ----------------------------------------------------------------------------------------

void nui_shop::check_opened(eng::GameObject* model) {
    // The order of the tests picks the message: a price above 0 goes before story_lock, and the
    // gift lock takes what is left. An item priced at 0 or -1 therefore gets the story or gift
    // message, as one without a price does.
    if (!model) return;
    item* it = item_by_name(model->name);
    if (!it) return;
    message* msg = G::get(&G::MESSAGE);
    if (it->open) {
        // Hides whatever message the window holds, not just a lock. The model's materials are not
        // touched for an open item.
        hide_window(msg);
        return;
    }
    if (msg) {
        if (it->coin_price && it->coin_price->value > 0) {
            const symbols* sym = G::get(&G::SYM);
            std::string txt = sym ? sym->coin : std::string();
            // A price of 250 gives the coin symbol followed by "250". Written straight into the
            // window it goes as it is, while show gets it with a leading "$".
            txt += std::to_string(it->coin_price->value);
            // Already showing a coin lock (another priced item before): only its text changes,
            // so the window does not appear anew.
            if (window_shows(msg, kCoinLock) && msg->TXT) msg->TXT->text = txt;
            else msg->show(kCoinLock, "$" + txt);
        } else if (it->story_lock) {
            if (!window_shows(msg, kStoryLock)) msg->show(kStoryLock);
        } else {
            if (!window_shows(msg, kGiftLock)) msg->show(kGiftLock);
        }
    }
    // Runs without a message window too, so a closed item looks unavailable even when no text can
    // say so. On a rider the first child of the head is switched off as well; a model without an
    // MRlist keeps its look.
    if (MRlist* mr = model->getComponent<MRlist>()) {
        mr->set_mats(unavailable_mat);
        if (biker* b = model->getComponent<biker>())
            if (b->head)
                if (eng::Transform* first = b->head->child(0)) first->gameObject()->setActive(false);
    }
    // Done after the message is chosen, so the colour also reaches a lock window that was already
    // up when another sub-shop became current.
    if (msg && cur_subshop) {
        if (msg->TXT) msg->TXT->color = cur_subshop->COLOR;
        if (msg->ICO) msg->ICO->color = cur_subshop->COLOR;
    }
}

// Replaces each locked showroom model with the current one from game_state. A missing model, or
// one no item matches, does not count as locked and is left alone.
void nui_shop::check_cur_oppened(bool /*purchase*/) {
    game_state* gs = G::get(&G::GSTATE);
    if (!gs) return;
    auto locked = [this](const eng::Ref<eng::GameObject>& model) {
        if (!model) return false;
        const item* it = item_by_name(model->name);
        return it && !it->open;
    };
    if (locked(shop_gun)) reload_shop_gun(gs->cur_gun.get());
    if (locked(shop_biker)) reload_shop_biker(gs->cur_biker.get());
    if (locked(shop_bike)) reload_shop_bike(gs->cur_bike.get());
}

ENG_KIND(nui_shop)
