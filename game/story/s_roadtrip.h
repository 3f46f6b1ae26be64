#pragma once
// A road trip of a story event: who rides, the perks and schemes it starts with, its road parts in
// riding order, what wins or fails it, what it rewards and the seeds of its generated roads.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "game/shop/item_perk.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_scheme.h"

class road;
class roads_group;
class item;
class loot_scheme;
class theme_atmosphere;
class theme_atmosphere_groups;
class task;
class task_scheme;
class s_bike;
class s_npc;
class g_event;
class s_event_place;
class screen_effects_preset;
class message_window;

class s_roadtrip : public eng::Asset {
public:
    enum class _road_side { rnd = 0, normal = 1, invert = 2 };
    enum class _last_part_event { win_roadtrip = 0, repit = 1, free_ride = 2, fail_roadtrip = 3 };
    struct _perks_on_start {
        item_perk* type = nullptr;  // the perk; its asset name is the perk's name
        int count = 0;              // the level the perk is raised to for the road trip
        template <class V> void fields(V& v) { v("type", type)("count", count); }
    };
    // One road part; it lasts one road section.
    struct _trip_parts {
        road* road_ = nullptr;  // data name "road"; empty: drawn from the trip's roads group
        _road_side side = _road_side::rnd;
        theme_atmosphere* atmosphere = nullptr;  // kept as authored
        task* task_ = nullptr;  // data name "task"; empty: the next task of the trip's task scheme
        template <class V> void fields(V& v) { v("road", road_)("side", side)("atmosphere", atmosphere)("task", task_); }
    };

    s_bike* set_bike = nullptr;
    s_npc* set_biker = nullptr;
    s_npc* set_backbiker = nullptr;
    std::vector<_perks_on_start> perks_on_start;
    loot_scheme* _loot_scheme = nullptr;
    task_scheme* _task_scheme = nullptr;  // the road tasks' scheme of this trip; none: the standard one
    std::vector<item_perk*> _perks_in_roll;  // what the perk roulette offers; every perk when empty
    item_perk* perk_advice = nullptr;
    std::string descriptionID;  // the trip's label (as the event's); empty: the event's label is shown
    theme_atmosphere_groups* use_atmosphere_groups = nullptr;
    theme_atmosphere* use_atmosphere = nullptr;
    // parts
    roads_group* use_roads_group = nullptr;
    std::vector<_trip_parts> parts;
    _last_part_event last_part_event = _last_part_event::win_roadtrip;
    g_event* win_by_event = nullptr;
    std::vector<g_event*> fail_by_events;
    std::vector<item*> rewards;  // empty: the event's rewards are counted
    // fin place
    s_event_place* fin_place = nullptr;  // read on the event's last road trip only
    bool start_ride_on = false;
    // The road laid ahead at the start is straight and level; turns and hills come after it. For
    // a first ride, so that the steering lesson is read before the first bend.
    bool straight_start = false;
    screen_effects_preset* start_vs_screen_effect = nullptr;
    message_window* msg_on_start = nullptr;
    bool cant_skip_roll_perk = false;
    bool extralife_enable = true;
    // seed_generator
    int seed = 0;
    bool seed_road_builder = false;  // kept as authored
    bool seed_road_group = false;
    bool seed_atmosphere_group = false;
    float seed_atmosphere_timer = 0;

    template <class V> void fields(V& v) {
        v("set_bike", set_bike)("set_biker", set_biker)("set_backbiker", set_backbiker)("perks_on_start", perks_on_start)
         ("_loot_scheme", _loot_scheme)("_task_scheme", _task_scheme)("_perks_in_roll", _perks_in_roll)
         ("perk_advice", perk_advice)("descriptionID", descriptionID)("use_atmosphere_groups", use_atmosphere_groups)
         ("use_atmosphere", use_atmosphere)("use_roads_group", use_roads_group)("parts", parts)
         ("last_part_event", last_part_event)("win_by_event", win_by_event)("fail_by_events", fail_by_events)
         ("rewards", rewards)("fin_place", fin_place)("start_ride_on", start_ride_on)("straight_start", straight_start)
         ("start_vs_screen_effect", start_vs_screen_effect)("msg_on_start", msg_on_start)
         ("cant_skip_roll_perk", cant_skip_roll_perk)("extralife_enable", extralife_enable)("seed", seed)
         ("seed_road_builder", seed_road_builder)("seed_road_group", seed_road_group)
         ("seed_atmosphere_group", seed_atmosphere_group)("seed_atmosphere_timer", seed_atmosphere_timer);
    }

    // The part at index, or null outside the parts.
    const _trip_parts* part_at(int index) const {
        return index >= 0 && index < static_cast<int>(parts.size()) ? &parts[index] : nullptr;
    }

    // With seed_road_group set, draws the trip's roads group from the story's groups and each
    // part's road and side from the trip's seed; otherwise the trip keeps its roads. The
    // generator is left where the draws end.
    void seed_generator();

    // ---- The roulette list, the fail events and the rewards -----------------------------------
    // The perk item the progress state knows by this asset name: the first perk record of the
    // hub's game_state whose item has that name, as a perk (none when it is no perk). The hub is
    // searched for in the open scene, so this also works in a scene that was built but never
    // started; none without a hub or without a matching record.
    static item_perk* PERK(const std::string& it_perk);
    // Appends the perk to the roulette list unless it is none or already listed.
    void PIR_add(item_perk* IP);
    void PIR_add(const std::string& perk_name);
    // An authoring step (the game never calls it): rebuilds the roulette list from what the trip
    // holds. A race rolls every riding perk; a trip failed by a hit or by a missed nitro box
    // rolls what helps against it; any other trip rolls life, shield and stability once it has a
    // task, then whatever the enabled phases of its combats ask for.
    void autodetect_perks_in_roll();
    // Whether a (non-empty) fail event of the trip has this asset name; a hit is logged once.
    bool fail_by_events_contain(const std::string& event_name) const;
    // Adds the perks an enabled combat-action record's asset asks the roulette for, in order.
    void check_combat_action(const task_combat::combat_action& CA);
    // The sum of the counts of the rewards whose item type has this asset name; 0 when none.
    float get_reward(const std::string& item_type) const;
};

template <> struct eng::EnumNames<s_roadtrip::_road_side> {
    static std::vector<std::string> names() { return {"rnd", "normal", "invert"}; }
};
template <> struct eng::EnumNames<s_roadtrip::_last_part_event> {
    static std::vector<std::string> names() { return {"win_roadtrip", "repit", "free_ride", "fail_roadtrip"}; }
};
