#pragma once
// A road trip of a story event: its road parts and what the road and the atmosphere read of it.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "game/tasks/task_scheme.h"

class road;
class roads_group;
class item;
class loot_scheme;
class theme_atmosphere;
class theme_atmosphere_groups;
class task_scheme;

class s_roadtrip : public eng::Asset {
public:
    enum class _road_side { rnd = 0, normal = 1, invert = 2 };
    enum class _last_part_event { win_roadtrip = 0, repit = 1, free_ride = 2, fail_roadtrip = 3 };
    struct _perks_on_start {
        item* type = nullptr;
        int count = 0;
        template <class V> void fields(V& v) { v("type", type)("count", count); }
    };
    struct _trip_parts {
        road* road_ = nullptr;  // data name "road"
        _road_side side = _road_side::rnd;
        template <class V> void fields(V& v) { v("road", road_)("side", side); }
    };

    std::vector<_perks_on_start> perks_on_start;
    std::string descriptionID;  // the trip's label (as the event's); empty: the event's label is shown
    roads_group* use_roads_group = nullptr;
    std::vector<_trip_parts> parts;
    _last_part_event last_part_event = _last_part_event::win_roadtrip;
    theme_atmosphere* use_atmosphere = nullptr;
    theme_atmosphere_groups* use_atmosphere_groups = nullptr;
    int seed = 0;
    bool seed_atmosphere_group = false;
    float seed_atmosphere_timer = 0;
    loot_scheme* _loot_scheme = nullptr;
    task_scheme* _task_scheme = nullptr;  // the road tasks' scheme of this trip; none: the standard one

    template <class V> void fields(V& v) {
        v("perks_on_start", perks_on_start)("descriptionID", descriptionID)("use_roads_group", use_roads_group)("parts", parts)
         ("last_part_event", last_part_event)("use_atmosphere", use_atmosphere)
         ("use_atmosphere_groups", use_atmosphere_groups)("seed", seed)("seed_atmosphere_group", seed_atmosphere_group)
         ("seed_atmosphere_timer", seed_atmosphere_timer)("_loot_scheme", _loot_scheme)
         ("_task_scheme", _task_scheme);
    }
};

template <> struct eng::EnumNames<s_roadtrip::_road_side> {
    static std::vector<std::string> names() { return {"rnd", "normal", "invert"}; }
};
template <> struct eng::EnumNames<s_roadtrip::_last_part_event> {
    static std::vector<std::string> names() { return {"win_roadtrip", "repit", "free_ride", "fail_roadtrip"}; }
};
