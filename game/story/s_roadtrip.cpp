/*
 * Gives a road trip its roads from a seed and works out which perks belong in its roulette list.
 * The perk list is rebuilt from the loot scheme, the fail events or the combat actions of the
 * parts' tasks, and each addition goes through PIR_add, which keeps it free of gaps and repeats.
 * Perks given by name are first looked up among the player's perk records. Rewards are summed by
 * type name.
 */
#include "game/story/s_roadtrip.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/player/screen_effects_preset.h"
#include "game/shop/item.h"
#include "game/shop/item_perk.h"
#include "game/shop/item_type.h"
#include "game/story/s_bike.h"
#include "game/story/offer_draws.h"
#include "game/story/s_event_place.h"
#include "game/story/s_main.h"
#include "game/story/s_npc.h"
#include "game/tasks/combat_actions.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task.h"
#include "game/tasks/task_combat.h"
#include "game/ui/message_window.h"
#include "game/world/loot_controller.h"
#include "game/world/road.h"
#include "game/world/roads_group.h"
#include "game/world/theme_atmosphere.h"

// Replaces only the roads and sides; the number of parts stays. The same seed with the same groups
// in the same order gives the same group and sides, so reordering all_roadgroups changes existing
// seeds.
void s_roadtrip::seed_generator() {
    if (!seed_road_group) return;
    const s_main* story = G::get(&G::STORY);
    const int groups = story ? static_cast<int>(story->all_roadgroups.size()) : 0;
    // Any empty entry rejects the whole pool before the draw, so the drawn group needs no null
    // test and the trip is never left half changed.
    if (groups == 0 || std::ranges::find(story->all_roadgroups, nullptr) != story->all_roadgroups.end()) {
        eng::Log::warning("road trip " + name + ": no roads groups to draw its roads from; it keeps its roads");
        return;
    }
    offer_draws::seed(seed);
    roads_group* group = story->all_roadgroups[static_cast<size_t>(offer_draws::draw(0, groups - 1))];
    use_roads_group = group;
    group->cur_road = 0;
    // Each part takes its road and then its side; keep that order, as both belong to the seeded
    // walk.
    for (_trip_parts& part : parts) {
        part.road_ = group->GETroad();
        part.side = offer_draws::draw(0, 1) == 0 ? _road_side::normal : _road_side::invert;
    }
}

// ---- The roulette list, the fail events and the rewards -------------------------------------------

item_perk* s_roadtrip::PERK(const std::string& it_perk) {
    // A search rather than G::AME: the authoring tool builds the scene without starting it.
    eng::World* world = eng::World::current();
    G* hub = world ? world->findComponent<G>(true) : nullptr;
    game_state* state = hub ? hub->GSTATE.get() : nullptr;
    // Without a game state each name resolves to null, and PIR_add drops it, so perks given by
    // name are then missing from the list.
    if (!state) return nullptr;
    // Matches by asset name; a name with no record gives null, which PIR_add ignores.
    for (const game_state::_player_perks& record : state->player_perks)
        if (record.item_ && record.item_->name == it_perk) return record.item_->is_perk();
    return nullptr;
}

// Keeps the order of first addition, so a perk offered again neither moves nor appears twice. The
// other overload and the combat check rely on this and do no test of their own.
void s_roadtrip::PIR_add(item_perk* IP) {
    if (!IP || std::ranges::find(_perks_in_roll, IP) != _perks_in_roll.end()) return;
    _perks_in_roll.push_back(IP);
}

void s_roadtrip::PIR_add(const std::string& perk_name) { PIR_add(PERK(perk_name)); }

void s_roadtrip::autodetect_perks_in_roll() {
    eng::Log::info("autodetect_perks_in_roll " + name);
    // Cleared first, so the list reflects only the present setup and entries added by hand are
    // lost.
    _perks_in_roll.clear();
    // The first matching case wins: a race ignores its fail events, and a trip that can fail by
    // both hero damage and the airbox gets shield and stability, not handling.
    if (_loot_scheme && _loot_scheme->name == "ls_race") {
        for (const char* perk : {"speed", "stability", "life", "handling", "shield", "nitro_lvl"}) PIR_add(perk);
    } else if (fail_by_events_contain("ch_hero_damage")) {
        PIR_add("shield");
        PIR_add("stability");
    } else if (fail_by_events_contain("ch_not_taken_airbox_nitro")) {
        PIR_add("handling");
        PIR_add("stability");
    } else {
        for (const _trip_parts& part : parts) {
            if (!part.task_) continue;
            // Added for each part with a task, yet three such parts still give three perks, not
            // nine. A trip without tasks ends with an empty list.
            for (const char* perk : {"life", "shield", "stability"}) PIR_add(perk);
            const task_combat* combat = part.task_->get_task_combat();
            if (!combat) continue;
            for (const task_combat::combat_phase& phase : combat->combat_phases) {
                if (!phase.enabled) continue;
                // The random pool is read before the main one, which affects only the order of the
                // list.
                for (const task_combat::combat_action& CA : phase.RND_POOL) check_combat_action(CA);
                for (const task_combat::combat_action& CA : phase.MAIN_POOL) check_combat_action(CA);
            }
        }
    }
    eng::Log::info("SD");
}

bool s_roadtrip::fail_by_events_contain(const std::string& event_name) const {
    const bool listed = std::ranges::any_of(fail_by_events, [&](const g_event* e) { return e && e->name == event_name; });
    if (listed) eng::Log::info("fail_by_events_contain " + event_name);
    return listed;
}

// Only switched-on actions with a CAS add perks, so turning an action off removes its perks at the
// next rebuild.
void s_roadtrip::check_combat_action(const task_combat::combat_action& CA) {
    if (!CA.enabled || !CA.CAS) return;
    for (item_perk* perk : CA.CAS->add_perk_in_roll) PIR_add(perk);
}

// Counts add up across entries: two rewards of the type with counts 50 and 100 give 150. Without a
// match the result is 0, and rewards lacking a type are passed over.
float s_roadtrip::get_reward(const std::string& item_type) const {
    float sum = 0;
    for (const item* reward : rewards)
        if (reward && reward->TYPE && reward->TYPE->name == item_type) sum += static_cast<float>(reward->count);
    return sum;
}

ENG_KIND(s_roadtrip)
