/*
 * Answers where the player stands in the story and which switches apply there. The position is not
 * stored: it is worked out on each call from race_finished on the parts and event_finished on the
 * events, so changing a flag moves it at once. Lookups come in two forms: the current one gives
 * null when nothing is left to play, while the last one falls back to the final part or event.
 * Start-up calls trim and reset the event lists.
 */
#include "game/story/s_main.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/save_load.h"
#include "game/shop/coinprice_controller.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/items_race_rewards.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_race.h"
#include "game/story/s_part.h"
#include "game/world/roads_group.h"

// Reads the final entry of story_parts whatever the player has reached, so progress does not
// change this price.
coinprice* s_main::get_cur_airbox_coin_lv() const {
    if (!story_parts.empty() && story_parts.back() && story_parts.back()->airbox_coin_lv) return story_parts.back()->airbox_coin_lv;
    coinprice_controller* prices = G::get(&G::COINPRICES);
    return prices ? prices->get_coinprice("airbox_coins_lv1") : nullptr;
}

// List order decides: if part 2 is won but part 1 is not, part 1 is current.
s_part* s_main::cur_s_part() const {
    for (s_part* part : story_parts)
        if (part && !part->race_finished) return part;
    return nullptr;
}

// Can still be null when the list is empty or its final entry is, so callers test the result.
s_part* s_main::last_s_part() const {
    if (s_part* part = cur_s_part()) return part;
    return story_parts.empty() ? nullptr : story_parts.back();
}

// Const, yet not free of effects: it may mark events finished and write the save. Code that only
// wants to look should use get_last_cur_event.
s_event* s_main::get_cur_event() const {
    s_part* part = cur_s_part();
    s_event* found = nullptr;
    if (part) {
        for (s_event* ev : part->story_part_events) {
            if (!ev || ev->event_finished) continue;
            // An event bought away (a non-consumable named) or whose item is already open counts
            // as done: it is marked and saved at once, so the next look-up passes it over too.
            const bool skip = ev->skip_if_nonconsumable_true || (ev->skip_if_item_opened && ev->skip_if_item_opened->open);
            if (!skip) {
                found = ev;
                break;
            }
            ev->event_finished = true;
            if (log_story) eng::Log::info(eng::LogTopic::Story, "story: " + ev->name + " skipped and marked finished");
            // The flag is set before saving so that the save can include it. Several skipped
            // events in a row cause one save each.
            if (save_load* SL = G::get(&G::SL)) SL->save_story();
        }
    }
    // Null is a valid result, so logged_once_ tells "nothing logged yet" from "no current event
    // logged".
    if (log_story && (!logged_once_ || found != logged_event_)) {
        logged_once_ = true;
        // Set before the call, because log_cursor reads the event from this field instead of
        // looking it up again, which would come back here.
        logged_event_ = found;
        log_cursor();
    }
    return found;
}

// Walks the same list as get_cur_event but changes nothing, so an event due to be skipped is still
// returned until that method has marked it.
s_event* s_main::get_last_cur_event() const {
    s_part* part = last_s_part();
    if (!part || part->story_part_events.empty()) return nullptr;
    for (s_event* ev : part->story_part_events)
        if (ev && !ev->event_finished) return ev;
    return part->story_part_events.back();
}

s_event* s_main::get_side_by_ID(int ID) const {
    const int n = static_cast<int>(all_sides.size());
    if (n == 0) return nullptr;
    // The remainder in 0..n-1 for negative numbers too: -3 of 4 picks 1.
    const double id = ID;
    // For 7 of 4: 7 / 4 floors to 1, and 7 - 4 leaves 3. For -3 of 4 the floor is -1, so 4 is
    // added and 1 is left. Rounding and the clamp absorb any floating-point error before the index
    // is used.
    const int index = static_cast<int>(std::lround(id - std::floor(id / n) * n));
    return all_sides[std::clamp(index, 0, n - 1)];
}

s_event_place* s_main::get_place_event(const std::string& place_name) const {
    // The first entry with the name settles the answer; if it is not a place, the result is null
    // and the search does not go on.
    for (s_event* ev : places)
        if (ev && ev->name == place_name) return ev->is_place();
    return nullptr;
}

const s_event* s_main::running_or_last_event() const {
    const event_controller* EVENT = G::get(&G::EVENT);
    s_event* running = EVENT ? EVENT->current : nullptr;
    // A running place does not count as a ride here, so the story event's switches apply during
    // it.
    if (running && !running->is_place()) return running;
    return get_last_cur_event();
}

// Without an event each switch answers as a new event would.
bool s_main::get_cur_shop_upgrade_enable() const {
    const s_event* ev = get_last_cur_event();
    return ev ? ev->shop_upgrade_enable : s_event().shop_upgrade_enable;
}

bool s_main::get_cur_game_trial_mode() const {
    const s_event* ev = running_or_last_event();
    return ev ? ev->game_trial_mode : s_event().game_trial_mode;
}

bool s_main::get_cur_game_no_interstitial() const {
    const s_event* ev = running_or_last_event();
    return ev ? ev->no_interstitial : s_event().no_interstitial;
}

bool s_main::get_cur_photocamera_enable() const {
    const s_event* ev = get_last_cur_event();
    return ev ? ev->photocamera_enable : s_event().photocamera_enable;
}

bool s_main::get_cur_hide_place_biker() const {
    const s_event* ev = get_last_cur_event();
    return ev ? ev->hide_place_biker : s_event().hide_place_biker;
}

bool s_main::get_cur_visible_plane_in_angar() const {
    const s_event* ev = get_last_cur_event();
    return ev ? ev->visible_plane_in_angar : s_event().visible_plane_in_angar;
}

float s_main::get_race_heroism_wall() const {
    const s_part* part = last_s_part();
    // 100 is also the wall a new story part starts with.
    return part ? static_cast<float>(part->race_heroism_wall) : 100.0f;
}

void s_main::exclude_dbg() {
    for (s_part* part : story_parts) {
        if (!part) continue;
        // Collected first and erased afterwards, since erasing inside the loop over the same
        // vector would invalidate its iterators. Only the pointers leave the list; the events
        // themselves are not deleted.
        std::vector<s_event*> hidden;
        for (s_event* ev : part->story_part_events)
            if (ev && ev->HIDE_IN_BUILD) hidden.push_back(ev);
        for (s_event* ev : hidden) std::erase(part->story_part_events, ev);
    }
}

void s_main::clear_all_events() {
    // Empty entries are skipped in each list, and parts are walked whether their race is won or
    // not.
    for (s_event* ev : messages)
        if (ev) ev->clear(false);
    for (s_part* part : story_parts)
        if (part)
            for (s_event* ev : part->story_part_events)
                if (ev) ev->clear(false);
    if (arcade) arcade->clear(false);
}

// Expects logged_event_ to be up to date, which get_cur_event sees to. The part is looked up
// afresh, through a call without side effects.
void s_main::log_cursor() const {
    const s_part* part = cur_s_part();
    const s_event* ev = logged_event_;
    std::string line = "story: part " + (part ? part->name : std::string("-none-"));
    if (!ev) {
        eng::Log::info(eng::LogTopic::Story, line + ", no current event");
        return;
    }
    line += ", event " + ev->name + " \"" + ev->get_lable() + "\", road trip " + std::to_string(ev->cur_roadtrip) + "/" +
            std::to_string(ev->roadtrips.size()) + ", rewards";
    const std::vector<item*>& rewards = ev->get_rewards();
    // Written only for an empty list; a list holding nothing but empty entries adds no text.
    if (rewards.empty()) line += " -none-";
    for (const item* it : rewards)
        if (it) line += " " + it->name;
    eng::Log::info(eng::LogTopic::Story, line);
}

ENG_KIND(s_main)
