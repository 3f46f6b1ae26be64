/*
 * Draws a race from a seed and hands its task to the task controller when the event starts.
 * generate_race first asks data_fault whether the draw can work, then fills the first road trip
 * with parts, roads and sides, and the event with laps and bikes. The draws come from the shared
 * offer_draws sequence, so their order is part of the result: adding, dropping or moving one
 * changes what a given seed produces. The sequence is seeded at the start of the draw and released
 * to the clock at its end.
 */
#include "game/story/s_event_race.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/story/offer_draws.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_type.h"
#include "game/story/s_main.h"
#include "game/story/s_npc.h"
#include "game/story/s_part.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "game/world/road.h"
#include "game/world/roads_group.h"

void s_event_race::special_start_event() {
    task_controller* TASK = G::get(&G::TASK);
    if (!TASK) return;
    if (!race_task) {
        eng::Log::warning("race event " + name + ": no race task");
        return;
    }
    TASK->start_holded_task(race_task);
}

// Asks for the current part, not the last one: once every race is won there is no current part,
// and the race draws from the story's own groups.
roads_group* s_event_race::special_roads_group(const s_main& story) {
    const s_part* part = story.cur_s_part();
    return part ? part->race_special_roads_group : nullptr;
}

// Guards the unchecked accesses in generate_race: the story, roadtrips[0], and a group that can
// give both a start road and ordinary roads. A new draw there that indexes or dereferences more
// data needs its check here.
std::string s_event_race::data_fault() const {
    const s_main* story = G::get(&G::STORY);
    if (!story) return "no story";
    if (roadtrips.empty() || !roadtrips[0]) return "no first road trip";
    auto group_fault = [](const roads_group* g) -> std::string {
        if (!g) return "an empty entry in all_roadgroups";
        if (g->roads.empty()) return "roads group " + g->name + " has no roads";
        if (g->racing_start_roads.empty()) return "roads group " + g->name + " has no racing start roads";
        return {};
    };
    // A special group replaces the story's groups, so those are not examined when it is set.
    if (const roads_group* special = special_roads_group(*story)) return group_fault(special);
    if (story->all_roadgroups.empty()) return "no roads groups";
    // The draw may land on any group, so a single bad one rejects the race.
    for (const roads_group* g : story->all_roadgroups)
        if (std::string fault = group_fault(g); !fault.empty()) return fault;
    return {};
}

bool s_event_race::generate_race() {
    if (const std::string fault = data_fault(); !fault.empty()) {
        eng::Log::warning("race " + name + " not generated, not offered: " + fault);
        return false;
    }
    const s_main& story = *G::get(&G::STORY);
    clear(true);
    s_roadtrip& trip = *roadtrips[0];
    // Cuts a trip generated earlier back to its start part, or the extra parts added below would
    // pile up: 5 parts become 1, and 3 extra then make 4.
    if (trip.parts.size() > 1) trip.parts.resize(1);
    current_lap = 0;

    const game_state* GS = G::get(&G::GSTATE);
    // The races won raise the heroism level: a new race after each win.
    const int heroism = GS ? eng::math::roundToInt(GS->get_stat_count("heroism_lvl")) : 0;
    // Heroism 4 seeds with 5, so offering the race again at that level repeats the sequence. With
    // the random switch the sequence simply runs on from where it stands.
    if (!dbg_use_random_seed) offer_draws::seed(dbg_use_manual_seed ? dbg_manual_seed : 1 + heroism);
    // The stored seed is itself a draw, from 2 to 1001, not the number the sequence was started
    // with.
    seed = 2 + offer_draws::draw(0, 999);
    trip.seed = seed;

    // The opponents ride bikes one level below the race level; sometimes one rides two below.
    const int L = GS ? GS->get_speed_limit() : 0;
    const nui_shop* shop = G::get(&G::SHOP);
    const items_shop_group* bikes = shop && shop->subshop.size() > 1 ? shop->subshop[1].ITEMS_SG : nullptr;
    auto bike_of_level = [bikes](int level) { return bikes ? bikes->get_rnd_it_from_group(level) : nullptr; };
    current_bikes.clear();
    for (int i = 0; i < 3; ++i) current_bikes.push_back(bike_of_level(L - 1));
    // 9 of the 15 values (6 to 14) pass, so three times in five one racer gets the weaker bike.
    // The level test keeps L - 2 from going below 0, and when it fails no number is drawn, which
    // shifts the draws that follow.
    if (L > 1 && offer_draws::draw(0, 14) > 5) {
        const int k = offer_draws::draw(0, 2);
        current_bikes[static_cast<size_t>(k)] = bike_of_level(L - 2);
    }

    total_laps = offer_draws::draw(1, 3);
    int extra = offer_draws::draw(2, 4);
    // Three laps never go with four extra parts: that pair is cut to three, which bounds the
    // longest race.
    if (extra == 4 && total_laps == 3) extra = 3;
    trip.parts.resize(trip.parts.size() + static_cast<size_t>(extra));

    roads_group* group = special_roads_group(story);
    // A special group uses up no draw here. The upper bound is inclusive, hence size - 1.
    if (!group) group = story.all_roadgroups[static_cast<size_t>(offer_draws::draw(0, static_cast<int>(story.all_roadgroups.size()) - 1))];
    trip.use_roads_group = group;
    // The group is shared with seeded road trips, which use the same counter, so it is reset
    // before the first road is picked.
    group->cur_road = 0;
    for (size_t i = 0; i < trip.parts.size(); ++i) {
        s_roadtrip::_trip_parts& part = trip.parts[i];
        // Part 0 is the one passed on each lap, so it must come from the racing start roads.
        part.road_ = i == 0 ? group->GETracing_start_road() : group->GETroad();
        part.side = offer_draws::draw(0, 1) == 0 ? s_roadtrip::_road_side::normal : s_roadtrip::_road_side::invert;
    }
    // Other code draws from the same sequence; without this its numbers would follow from the
    // race's seed.
    offer_draws::reseed_from_clock();
    if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "race: generated " + describe());
    return true;
}

// Missing trips, groups, roads and bikes are written out as words, so this can be called on a race
// that was never generated.
std::string s_event_race::describe() const {
    const s_roadtrip* trip = roadtrips.empty() ? nullptr : roadtrips[0];
    std::string line = name + " seed " + std::to_string(seed) + ", " + std::to_string(total_laps) + " laps, ";
    if (!trip) return line + "no road trip";
    line += std::to_string(trip->parts.size()) + " parts in " + (trip->use_roads_group ? trip->use_roads_group->name : "-none-") + " (";
    for (size_t i = 0; i < trip->parts.size(); ++i) {
        const s_roadtrip::_trip_parts& part = trip->parts[i];
        if (i) line += ", ";
        line += (part.road_ ? part.road_->name : std::string("-none-")) + " " + eng::EnumNames<s_roadtrip::_road_side>::names()[static_cast<size_t>(part.side)];
    }
    line += "), bikes";
    for (const item* bike : current_bikes) line += " " + (bike ? bike->name : std::string("-none-"));
    return line;
}

ENG_KIND(s_event_race)
