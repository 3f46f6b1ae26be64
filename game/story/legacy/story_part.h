#pragma once
// A story part of the map-based story: where the hero is guided on the map, its challenge and
// world state, its start and finish messages, a bike or pillion rider of its own, a forced start
// position, and the tasks and cut-scenes it adds. Kept as authored data; only its name is asked.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"

class world_state;
class task;
class place_cutscene;

class story_part : public eng::Asset {
public:
    enum class _navi { none = 0, clear = 1, navi_to_pos = 2, navi_to_task_pos = 3 };

    // A task the part adds, on a map road (-1: anywhere).
    struct _add_task {
        task* TASK = nullptr;
        int map = -1;
        int road = -1;
        template <class V> void fields(V& v) { v("TASK", TASK)("map", map)("road", road); }
    };
    // A cut-scene the part queues when it starts, for the named place.
    struct _add_cs_request {
        place_cutscene* CS = nullptr;
        std::string place;
        template <class V> void fields(V& v) { v("CS", CS)("place", place); }
    };

    int navi_map = -1;
    int navi_road = -1;
    bool navi_halfroad = true;
    int navi_task_pos = 0;
    bool active = true;
    std::string challangeID;              // challenge
    world_state* WORLD_STATE = nullptr;   // world state
    std::string special_name;             // start-end messages; empty: the asset's name is used
    bool show_fin_message = true;
    std::string start_message_add;
    std::string fin_message_add;
    eng::Ref<eng::GameObject> custom_bike;
    eng::Ref<eng::GameObject> custom_backbiker;
    bool force_start_pos = false;         // start position
    int start_map = -1;
    int start_road = -1;
    int start_crossway = -1;
    bool auto_next_task_navi = true;      // add tasks
    std::vector<_add_task> add_tasks;
    std::vector<_add_cs_request> add_cutscenes_on_start;  // add cutscenes
    _navi navi_mode = _navi::none;

    template <class V> void fields(V& v) {
        v("navi_map", navi_map)("navi_road", navi_road)("navi_halfroad", navi_halfroad)("navi_task_pos", navi_task_pos)
         ("active", active)("challangeID", challangeID)("WORLD_STATE", WORLD_STATE)("special_name", special_name)
         ("show_fin_message", show_fin_message)("start_message_add", start_message_add)("fin_message_add", fin_message_add)
         ("custom_bike", custom_bike)("custom_backbiker", custom_backbiker)("force_start_pos", force_start_pos)
         ("start_map", start_map)("start_road", start_road)("start_crossway", start_crossway)
         ("auto_next_task_navi", auto_next_task_navi)("add_tasks", add_tasks)
         ("add_cutscenes_on_start", add_cutscenes_on_start)("navi_mode", navi_mode);
    }

    // The name shown in the part's start and finish messages: special_name, else the asset's name.
    std::string get_name() const { return special_name.empty() ? name : special_name; }
};

template <> struct eng::EnumNames<story_part::_navi> {
    static std::vector<std::string> names() { return {"none", "clear", "navi_to_pos", "navi_to_task_pos"}; }
};
