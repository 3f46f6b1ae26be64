#include "game/story/s_main.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/shop/coinprice_controller.h"
#include "game/shop/items_race_rewards.h"
#include "game/story/s_event.h"
#include "game/story/s_part.h"
#include "game/world/roads_group.h"

coinprice* s_main::get_cur_airbox_coin_lv() const {
    if (!story_parts.empty() && story_parts.back() && story_parts.back()->airbox_coin_lv) return story_parts.back()->airbox_coin_lv;
    coinprice_controller* prices = G::get(&G::COINPRICES);
    return prices ? prices->get_coinprice("airbox_coins_lv1") : nullptr;
}

s_part* s_main::cur_s_part() const {
    for (s_part* part : story_parts)
        if (part && !part->race_finished) return part;
    return nullptr;
}

s_part* s_main::last_s_part() const {
    if (s_part* part = cur_s_part()) return part;
    return story_parts.empty() ? nullptr : story_parts.back();
}

s_event* s_main::get_cur_event() const {
    // The skip rules for opened items come with the shop's story steps.
    s_part* part = cur_s_part();
    if (!part) return nullptr;
    for (s_event* ev : part->story_part_events)
        if (ev && !ev->event_finished) return ev;
    return nullptr;
}

s_event* s_main::get_last_cur_event() const {
    s_part* part = last_s_part();
    if (!part || part->story_part_events.empty()) return nullptr;
    for (s_event* ev : part->story_part_events)
        if (ev && !ev->event_finished) return ev;
    return part->story_part_events.back();
}

float s_main::get_race_heroism_wall() const {
    const s_part* part = last_s_part();
    return part ? static_cast<float>(part->race_heroism_wall) : 100.0f;
}

bool s_main::get_cur_photocamera_enable() const { return get_last_cur_event() != nullptr; }

ENG_KIND(s_main)
