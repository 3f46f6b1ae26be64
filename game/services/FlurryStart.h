#pragma once
// The game's analytics reports: one operation per game moment, each sending one named event with
// text parameters through the engine's analytics recorder (eng::Analytics). The component starts the
// outside analytics platform when the game scene starts; without a key (an empty build setting, the
// default) the platform stays off and the reports only reach the local recorder.
//
// Nothing is kept between calls and nothing is read back. The reports about the current event read
// the event runner's `current` event; "story" reports go out only for events of the type "story".
#include <string>

#include "engine/core/Behaviour.h"

class item;
class s_event;

class FlurryStart : public eng::Behaviour {
public:
    // The analytics platform's key. A build setting, never a scene field, so that no key sits in the
    // content, a dump or the log; empty (the default) keeps the outside platform off.
    std::string FLURRY_API_KEY;

    FlurryStart();
    template <class V> void fields(V&) {}
    template <class M> static void methods(M& m) {
        m("report_rewarded", &FlurryStart::report_rewarded)("report_arcade_lvl", &FlurryStart::report_arcade_lvl)
         ("report_heroizm_lvl", &FlurryStart::report_heroizm_lvl)
         ("report_story_event_start", &FlurryStart::report_story_event_start)
         ("report_story_event_finished", &FlurryStart::report_story_event_finished)
         ("report_story_event_lose", &FlurryStart::report_story_event_lose)
         ("report_skip_cutscene", &FlurryStart::report_skip_cutscene)
         ("report_extralife_screen_action", &FlurryStart::report_extralife_screen_action)
         ("report_hero_dead", &FlurryStart::report_hero_dead)("report_hero_damage", &FlurryStart::report_hero_damage);
    }

    // Configures and starts the platform with the key, then writes its two version lines to the log.
    void start() override;

    void report_rewarded(const std::string& trigger);
    void report_arcade_lvl();
    void report_rewarded_item(const item* it);
    void report_buy4coins_item(const item* it);
    void report_heroizm_lvl();
    void report_selected_perk(const item* it);
    void report_story_event_start();
    void report_story_event_finished();
    void report_story_event_lose();
    void report_skip_cutscene();
    void report_extralife_screen_action(const std::string& action);
    void report_hero_dead();
    void report_hero_damage(const std::string& dmg_cause);

    // The event runner's current event, or null.
    static s_event* current_event();
    // The current event when its type is "story", else null.
    static s_event* current_story_event();

private:
    // One "story_event" report with the current story event's name under `param`.
    static void report_story_event(const char* param);
};
