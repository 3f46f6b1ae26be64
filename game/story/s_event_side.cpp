/*
 * Prepares a side event for its button. The side number seeds the draw of a winning game event and
 * a road trip, so the same number and the same pools give the same offer. Progress is reset first
 * and the seen marks are read back from the preferences. Bad data stops the preparation before any
 * field changes.
 */
#include "game/story/s_event_side.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/localization.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/story/offer_draws.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_type.h"
#include "game/story/s_main.h"
#include "game/story/s_npc.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"

// Empty pools are allowed, since the preparation then skips their draw; an empty entry is not,
// since a draw could land on it.
std::string s_event_side::data_fault() const {
    if (roadtrips.empty() || !roadtrips[0]) return "no first road trip";
    if (std::ranges::find(side_roadtrips, nullptr) != side_roadtrips.end()) return "an empty entry in side_roadtrips";
    if (std::ranges::find(target_g_events, nullptr) != target_g_events.end()) return "an empty entry in target_g_events";
    return {};
}

// With the name "hits 30" and the cut name "hits", the rest is " 30"; its own leading space plus
// the one added here give two spaces before the number.
std::string s_event_side::target_label(const g_event& target) {
    if (target.cut_name.empty()) return "$" + localization::text(target.name);
    std::string rest = target.name;
    // The search resumes at the point of the cut, where the remaining text has closed up. An empty
    // cut name would match there forever, so the early return above is needed for the loop to end.
    for (size_t at = rest.find(target.cut_name); at != std::string::npos; at = rest.find(target.cut_name, at))
        rest.erase(at, target.cut_name.size());
    // The key ends in a Cyrillic "с" (U+0441), as the text table has it.
    return "$" + localization::text(target.cut_name) + " " + rest + " " + localization::text("ch_se\u0441");
}

void s_event_side::special_add_btn_prepare(int seed_) {
    if (const std::string fault = data_fault(); !fault.empty()) {
        eng::Log::warning("side event " + name + " not offered: " + fault);
        return;
    }
    event_finished = false;
    cur_roadtrip = 0;
    cur_roadtrip_part = 0;
    side_ID = seed_;
    new_finished = false;
    // Seen only under the side number it was selected with.
    const std::string seen = "new_finished_" + name;
    if (OrvoPrefs::HasKey(seen) && OrvoPrefs::GetInt(seen) == side_ID) new_finished = true;
    const std::string watched = "cutscene_finished_" + name;
    // Unlike the seen mark, this one is not tied to the side number: a cut-scene once watched
    // stays watched under later numbers.
    cutscene_finished = OrvoPrefs::HasKey(watched) && OrvoPrefs::GetInt(watched) == 1;
    // An unwatched cut-scene overrides the seen mark, so the event shows as new again.
    if (!cutscene_finished && cutscene) new_finished = false;

    if (dbg_use_random_seed) offer_draws::reseed_from_clock();
    else offer_draws::seed(dbg_use_manual_seed ? dbg_manual_seed : side_ID);
    g_event* target = nullptr;
    // The target is drawn before the road trip; swapping the two would change what each side
    // number offers. An empty pool takes no draw.
    if (!target_g_events.empty()) target = target_g_events[offer_draws::draw(0, static_cast<int>(target_g_events.size()) - 1)];
    // The road trip drawn keeps the seed and roads of its last preparation.
    if (!side_roadtrips.empty()) roadtrips[0] = side_roadtrips[offer_draws::draw(0, static_cast<int>(side_roadtrips.size()) - 1)];
    if (target) {
        // Must follow the swap above, as it writes into the chosen road trip itself. Side events
        // that share a road trip share this field too, and the last one prepared sets it.
        roadtrips[0]->win_by_event = target;
        descriptionID = target_label(*target);
    }
    offer_draws::reseed_from_clock();
    if (s_main::logs_story())
        eng::Log::info(eng::LogTopic::Story, "side: " + name + " side " + std::to_string(side_ID) + ", road trip " + roadtrips[0]->name + ", target " +
                       (target ? target->name : std::string("-none-")) + " \"" + get_lable() + "\"");
}

ENG_KIND(s_event_side)
