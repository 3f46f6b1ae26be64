#pragma once
// A story event: its road trips, the sun placement, its run-time cursor and finished flags.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "game/screens/cutscene/place_cutscene.h"

class s_roadtrip;
class s_event_type;
class s_event_race;
class s_event_daily;

class s_event : public eng::Asset {
public:
    enum class _light_mode { seed = 0, angle = 1, random = 2 };

    s_event_type* TYPE = nullptr;   // the event's kind ("place" for place events)
    std::string descriptionID;      // the label: a text identifier, or a literal text marked with "$"
    place_cutscene* cutscene = nullptr;  // the event's cut-scene; while unwatched the event shows as new
    bool arcade = false;
    bool skip_fin_screen = false;   // a combat's finish advances the road trip without the finish screen
    bool perk_wheel_enable = false;  // the perk roulette opens after the finish view
    std::vector<s_roadtrip*> roadtrips;
    float light_angle = 0;
    _light_mode light_mode = _light_mode::seed;
    int seed = 0;
    bool game_trial_mode = false;  // a thrown hostage hovers at his three-second height for good
    bool bomb_100_percent_targeting = false;  // a well-aimed bomb of the hero homes in on its target
    bool report_hero_damage = false;  // damage to the hero is reported to analytics while the event runs
    bool immediately_start = false;  // going to a place while this event is current starts it at once
    int cur_roadtrip = 0;       // run time
    int cur_roadtrip_part = 0;  // run time
    bool new_finished = false;       // run time
    bool cutscene_finished = false;  // run time
    bool event_finished = false;     // run time

    ~s_event() override = default;
    template <class V> void fields(V& v) {
        v("TYPE", TYPE)("descriptionID", descriptionID)("cutscene", cutscene)("arcade", arcade)("skip_fin_screen", skip_fin_screen)("perk_wheel_enable", perk_wheel_enable)("roadtrips", roadtrips)("light_angle", light_angle)("light_mode", light_mode)("seed", seed)
         ("game_trial_mode", game_trial_mode)("bomb_100_percent_targeting", bomb_100_percent_targeting)("report_hero_damage", report_hero_damage)("immediately_start", immediately_start)("cur_roadtrip", cur_roadtrip)("cur_roadtrip_part", cur_roadtrip_part)("new_finished", new_finished)
         ("cutscene_finished", cutscene_finished)("event_finished", event_finished);
    }

    // The event itself when it is a race / a place, else null (the kinds come with the story).
    virtual s_event_race* is_race() { return nullptr; }
    virtual s_event* is_place() { return nullptr; }
    virtual s_event_daily* is_daily() { return nullptr; }
    // The kind's own start step, run by every start of the event (a race holds its race task).
    virtual void special_start_event() {}
    // The event's display label: the current road trip's label, else its own, followed by the
    // road-trip counter (" 2/3") when it has several road trips, outside the place screen.
    std::string get_lable() const;
    // A label as shown: a text holding "$" is literal (every "$" removed), any other is looked up.
    static std::string label_text(const std::string& ID);
    // The road trip at cur_roadtrip; null when the index is outside the list (negative included).
    s_roadtrip* get_cur_roadtrip() const;
};

template <> struct eng::EnumNames<s_event::_light_mode> {
    static std::vector<std::string> names() { return {"seed", "angle", "random"}; }
};
