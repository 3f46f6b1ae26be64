#pragma once
// Two screen components that keep only their data for now: a task-like screen prototype whose
// steps are empty, and the championship map's race selector, whose buttons do nothing yet.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace eng {
class Text;
}
class place_cutscene;

class nui_proto : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}

    virtual void start_task() {}
    virtual void build_road_task() {}
    virtual void update_task() {}
    virtual void end_task() {}
};

class nui_map_championship : public eng::Behaviour {
public:
    // One race button of the map: its place, caption and cup mark.
    struct _race_btns {
        eng::Ref<eng::Transform> TR;
        eng::Ref<eng::Text> TXT;
        eng::Ref<eng::Text> cup;
        template <class V> void fields(V& v) { v("TR", TR)("TXT", TXT)("cup", cup); }
    };

    place_cutscene* get_race_ticketCS = nullptr;
    eng::Ref<eng::Transform> SELECTOR;
    eng::Ref<eng::Text> start_race_txt;
    eng::Ref<eng::Text> laps_info;
    eng::Ref<eng::GameObject> tap2play_raceGO;
    eng::Ref<eng::Text> tap2play_raceTXT;
    eng::Color c_hold = eng::Color::white();
    eng::Color c_enable = eng::Color::white();
    eng::Color c_bronze = eng::Color::white();
    eng::Color c_silver = eng::Color::white();
    eng::Color c_gold = eng::Color::white();
    std::vector<_race_btns> race_btns;

    template <class V> void fields(V& v) {
        v("get_race_ticketCS", get_race_ticketCS)("SELECTOR", SELECTOR)("start_race_txt", start_race_txt)("laps_info", laps_info)
         ("tap2play_raceGO", tap2play_raceGO)("tap2play_raceTXT", tap2play_raceTXT)("c_hold", c_hold)("c_enable", c_enable)
         ("c_bronze", c_bronze)("c_silver", c_silver)("c_gold", c_gold)("race_btns", race_btns);
    }
    template <class M> static void methods(M& m) {
        m("start_race_btn_press", &nui_map_championship::start_race_btn_press)("prepare_racing", &nui_map_championship::prepare_racing);
    }

    void start_race_btn_press() {}
    void prepare_racing() {}
};
