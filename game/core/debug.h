#pragma once
// The developers' switches: flags other components test (skip loading progress, no traffic or
// coins, the game plays itself, diagnostic texts and boxes), developer buttons, and seed keys
// written into the save store at every start. In the shipped scene every flag is off and the seed
// list is empty; developer keys are always off once the component has started.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace eng {
class Text;
}
class debug_obj;
class property;
class theme_atmosphere;

class debug : public eng::Behaviour {
public:
    enum class _start_mode { normal = 0, shop = 1, arcade = 2, race0 = 3 };
    // A seed: a store key and the float written to it.
    struct _add_to_PP {
        std::string name;
        float count = 0;
        template <class V> void fields(V& v) { v("name", name)("count", count); }
    };
    struct _add_cs_request {
        std::string name;
        std::string place;
        template <class V> void fields(V& v) { v("name", name)("place", place); }
    };

    // Switches other components act on.
    bool altfire = false;
    bool killskullfreez = false;
    bool disable_traffic = false;
    bool disable_coins = false;
    bool force_hold_road = false;
    bool realtime_update_theme = false;
    bool ignore_save_load = false;
    bool info_when_xoffset = false;
    bool arcade_infinity_attempts = false;
    bool arcade_infinity_lvl = false;
    bool combat_task_info_result = false;
    float total_time = 0;
    bool draw_autopilot_way = false;
    std::vector<eng::Ref<eng::GameObject>> to_destroy;     // boxes of this frame
    std::vector<eng::Ref<eng::GameObject>> to_destroy_go;  // boxes of the last frame
    bool enable_hotkeys = false;                           // cleared when the component starts
    // Developer keys for blasts (the command line's --dev-blasts sets it): B sets off a blast 6
    // ahead of the hero, N brings an enemy rider 7 ahead whose bike blows up into the wreck.
    bool blast_hotkeys = false;
    // Brings the truck on once in every road section of a plain ride (the command line's
    // --dev-truck sets it); otherwise only scripted combat brings it.
    bool truck_each_section = false;
    bool log_combat = false;  // a log line per combat action started
    // The game starts straight in the ride instead of on the main menu. The app decides it for
    // each run (a window opens on the menu); a scene loaded without the app (tests, benchmarks)
    // starts in the ride.
    bool skip_main_menu = true;
    // Going to a place (the game's start, leaving a ride, an event's end without a finish place)
    // starts a fresh ride on the road instead. The app turns it off for the player's game (a
    // window, --place); a scene loaded without the app (tests, benchmarks) keeps riding.
    bool free_ride = true;
    // The catalogue task the first task point starts instead of the road task list's next (the
    // command line's --task sets it; cleared once started). A kind that runs held starts held.
    std::string first_task;
    bool autoplay = false;
    eng::Ref<eng::Text> autoplayTX;
    std::vector<_add_to_PP> add_to_player_prefs_list;
    std::vector<eng::Ref<eng::GameObject>> hide_on_start;
    // Switches without effect in the game.
    _start_mode start_mode = _start_mode::normal;
    bool disable_standart_tasks = false;
    bool disable_mission_tasks = false;
    bool realtime_update = false;
    float realtime_update_timer = 10;
    bool player_infinity_nitro = false;
    bool pool_debug_enable = false;
    std::string pool_debug_inspect;
    bool hide_all_ico_on_map = false;
    bool fast_fin_race = false;
    bool miss_selector = false;
    theme_atmosphere* test_atmosphere = nullptr;
    eng::Ref<debug_obj> DBGOBJ;
    // The standard rider properties a rider's list can be rebuilt from (properties::set_standart_props).
    std::vector<property*> standart_biker_props;
    std::vector<_add_cs_request> cutscene_request_on_start;

    template <class V> void fields(V& v) {
        v("altfire", altfire)("killskullfreez", killskullfreez)("disable_traffic", disable_traffic)
         ("disable_coins", disable_coins)("force_hold_road", force_hold_road)("realtime_update_theme", realtime_update_theme)
         ("ignore_save_load", ignore_save_load)("info_when_xoffset", info_when_xoffset)
         ("arcade_infinity_attempts", arcade_infinity_attempts)("arcade_infinity_lvl", arcade_infinity_lvl)
         ("combat_task_info_result", combat_task_info_result)("total_time", total_time)
         ("draw_autopilot_way", draw_autopilot_way)("to_destroy", to_destroy)("to_destroy_go", to_destroy_go)
         ("enable_hotkeys", enable_hotkeys)("blast_hotkeys", blast_hotkeys)("truck_each_section", truck_each_section)("log_combat", log_combat)("skip_main_menu", skip_main_menu)("free_ride", free_ride)("first_task", first_task)("autoplay", autoplay)("autoplayTX", autoplayTX)
         ("add_to_player_prefs_list", add_to_player_prefs_list)("hide_on_start", hide_on_start)
         ("start_mode", start_mode)("disable_standart_tasks", disable_standart_tasks)
         ("disable_mission_tasks", disable_mission_tasks)("realtime_update", realtime_update)
         ("realtime_update_timer", realtime_update_timer)("player_infinity_nitro", player_infinity_nitro)
         ("pool_debug_enable", pool_debug_enable)("pool_debug_inspect", pool_debug_inspect)
         ("hide_all_ico_on_map", hide_all_ico_on_map)("fast_fin_race", fast_fin_race)("miss_selector", miss_selector)
         ("test_atmosphere", test_atmosphere)("DBGOBJ", DBGOBJ)("standart_biker_props", standart_biker_props)
         ("cutscene_request_on_start", cutscene_request_on_start);
    }
    template <class M> static void methods(M& m) {
        m("press_altfire", &debug::press_altfire)("press_killskullfreez", &debug::press_killskullfreez)
         ("switch_xpos", &debug::switch_xpos)("switch_autoplay", &debug::switch_autoplay)
         ("press_fill_heroism", &debug::press_fill_heroism)("set_quality", &debug::set_quality);
    }

    // Developer buttons.
    void press_altfire() { altfire = !altfire; }
    void press_killskullfreez() { killskullfreez = !killskullfreez; }
    void switch_xpos() { info_when_xoffset = !info_when_xoffset; }
    void switch_autoplay();
    void press_fill_heroism();
    void set_quality(int Q);

    // Writes every seed into the save store as a float (the hub calls it before progress loads).
    void add_to_player_prefs();
    // A copy of the template "help_box" at `pos` with local scale `scale`, kept for two frames.
    void add_dbg_box(eng::Vec3 pos, eng::Vec3 scale);

    void start() override;
    void update() override;

private:
    void blast_keys();
    void truck_step();
    int seen_on_road_ = 0;     // the road builder's section countdown last frame
    bool truck_due_ = false;   // a new section opened and has not had its truck yet
    int trucks_shown_ = 0;
    float truck_gone_for_ = 0;  // seconds since the truck was last shown
    static constexpr float kTruckPause = 8;
    eng::Routine wreck_ahead();
};

template <> struct eng::EnumNames<debug::_start_mode> {
    static std::vector<std::string> names() { return {"normal", "shop", "arcade", "race0"}; }
};
