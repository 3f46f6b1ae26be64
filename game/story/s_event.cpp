/*
 * Resets an event's run-time cursor and works out what depends on it: the current road trip and
 * part, the label and the rewards to count. The label, the rewards and the part's task go through
 * get_cur_roadtrip, which turns an index outside the list into null. On null the label and rewards
 * fall back to the event's own. The reward total and the seeding ignore the cursor and walk every
 * road trip.
 */
#include "game/story/s_event.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/localization.h"
#include "game/core/number_text.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/item_type.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_type.h"
#include "game/story/s_npc.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task.h"
#include "game/ui/nui.h"

void s_event::clear(bool ignore_clear_cutscene) {
    new_finished = false;
    if (!ignore_clear_cutscene) cutscene_finished = false;
    event_finished = false;
    cur_roadtrip = 0;
    cur_roadtrip_part = 0;
    // A side event's seen flag depends on the side number; its preparation sets it.
    if (!is_side() && OrvoPrefs::HasKey("new_finished_" + name)) new_finished = true;
    const std::string watched = "cutscene_finished_" + name;
    if (OrvoPrefs::HasKey(watched)) {
        cutscene_finished = OrvoPrefs::GetInt(watched) == 1;
        // Returning here keeps the new_finished value restored above; going on would clear it for
        // an event that has a cut-scene.
        if (cutscene_finished) return;
    } else {
        cutscene_finished = false;
    }
    // An unwatched cut-scene keeps the event new until it has been watched.
    if (cutscene) new_finished = false;
}

s_roadtrip* s_event::get_cur_roadtrip() const {
    // After the last win cur_roadtrip equals the list size: with 3 trips, index 3 gives null
    // instead of reading past the end.
    if (cur_roadtrip < 0 || cur_roadtrip >= static_cast<int>(roadtrips.size())) return nullptr;
    return roadtrips[cur_roadtrip];
}

task* s_event::cur_roadtrip_task() const {
    const s_roadtrip* rt = get_cur_roadtrip();
    if (!rt || cur_roadtrip_part < 0 || cur_roadtrip_part >= static_cast<int>(rt->parts.size())) return nullptr;
    return rt->parts[cur_roadtrip_part].task_;
}

std::string s_event::label_text(const std::string& ID) {
    std::string out;
    append_label_text(ID, out);
    return out;
}

void s_event::append_label_text(std::string_view ID, std::string& out) {
    // One "$" anywhere makes the whole text literal, so "$Bottles x45" is appended as "Bottles
    // x45" without a look-up.
    if (ID.find('$') == std::string_view::npos) {
        localization::append_text(ID, out);
        return;
    }
    for (const char c : ID)
        if (c != '$') out += c;
}

std::string s_event::get_lable() const {
    std::string label;
    append_label(label);
    return label;
}

void s_event::append_label(std::string& out) const {
    // A trip with its own description replaces the event's label and gets no counter.
    if (const s_roadtrip* rt = get_cur_roadtrip(); rt && !rt->descriptionID.empty()) {
        append_label_text(rt->descriptionID, out);
        return;
    }
    append_label_text(descriptionID, out);
    const int trips = static_cast<int>(roadtrips.size());
    if (trips <= 1) return;
    const nui* ui = G::get(&G::NUI);
    // Without a UI the group is empty, so neither screen test matches and the plain counter is
    // written.
    const std::string_view group = ui ? std::string_view(ui->cur_group) : std::string_view();
    if (group == "special_place") return;
    // While the finish screen of a road trip shows, the trip counts as done.
    int n = cur_roadtrip;
    if (const fin_roadtrip* fin = G::get(&G::FINRT); group == "fin_roadtrip" && fin && fin->appear) ++n;
    // Once the finish has booked the last trip, the counter would run past the end ("4/3").
    n = std::min(n, trips);
    // With 3 trips, index 1 reads " 1/3", or " 2/3" while the finish screen shows; index 3 under
    // that screen becomes 4 and is cut back to 3.
    out += ' ';
    append_number(out, n);
    out += '/';
    append_number(out, trips);
}

const std::vector<item*>& s_event::get_rewards() const {
    if (const s_roadtrip* rt = get_cur_roadtrip(); rt && !rt->rewards.empty()) return rt->rewards;
    return rewards;
}

float s_event::get_total_reward(const std::string& item_type_name) const {
    float total = 0;
    auto add = [&](const std::vector<item*>& list) {
        for (const item* it : list)
            if (it && it->TYPE && it->TYPE->name == item_type_name) total += static_cast<float>(it->count);
    };
    add(rewards);
    for (const s_roadtrip* rt : roadtrips)
        if (rt) add(rt->rewards);
    return total;
}

void s_event::seed_btn_prepare(int seed_) {
    for (s_roadtrip* rt : roadtrips) {
        if (!rt) continue;
        // A seed of 0 leaves the trip's seed alone, but its generator still runs.
        if (seed_ != 0) rt->seed = seed_;
        rt->seed_generator();
    }
}

ENG_KIND(s_event)
