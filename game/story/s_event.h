#pragma once
// A story event: its look, cut-scene, road trips, rewards, per-event switches and its run-time
// cursor (seen, cut-scene watched, finished, current road trip and road part). The cursor lives in
// the shared asset; the progress keys restore it at start-up and nothing writes it back to files.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "game/screens/cutscene/place_cutscene.h"

class s_roadtrip;
class s_event_type;
class s_event_race;
class s_event_side;
class s_event_daily;
class s_event_place;
class s_npc;
class g_event;
class item;
class item_perk_shop;
class task;

class s_event : public eng::Asset {
public:
    enum class _light_mode { seed = 0, angle = 1, random = 2 };

    // status
    bool new_finished = false;       // run time: selected at least once in the place menu
    bool cutscene_finished = false;  // run time: the cut-scene has been watched
    bool event_finished = false;     // run time: done; a part's first event not done is current
    s_event_type* TYPE = nullptr;    // the look of the event's button
    s_npc* NPC = nullptr;            // the character named on the event's button
    std::string descriptionID;       // the label: a text identifier, or a literal text marked with "$"
    // cutscene
    bool cutscene_autostart = false;
    s_event_place* cutscene_place = nullptr;  // the place in which the cut-scene plays
    place_cutscene* cutscene = nullptr;  // the event's cut-scene; while unwatched the event shows as new
    bool roadtrips_autostart = false;
    std::vector<s_roadtrip*> roadtrips;
    g_event* win_by_event = nullptr;
    std::vector<g_event*> fail_by_events;  // kept as authored: the road trip's own list decides
    std::vector<item*> rewards;  // counted after any road trip that has no rewards of its own
    float light_angle = 0;
    _light_mode light_mode = _light_mode::seed;
    int seed = 0;
    bool hide_place_biker = false;
    bool hide_place_weapon = false;
    bool hide_roadtrip_weapon = false;
    bool shop_upgrade_enable = true;
    bool game_trial_mode = false;  // a thrown hostage hovers at his three-second height for good
    bool no_interstitial = false;
    bool photocamera_enable = true;
    bool visible_plane_in_angar = false;
    bool perk_wheel_enable = true;  // the perk roulette runs before the ride
    bool arcade = false;
    bool immediately_start = false;  // going to a place while this event is current starts it at once
    bool skip_fin_screen = false;    // a combat's finish advances the road trip without the finish screen
    bool no_music_on_start = false;
    item_perk_shop* skip_if_nonconsumable_true = nullptr;  // set: the event counts as finished
    item* skip_if_item_opened = nullptr;  // the event counts as finished once this item is open
    bool hide_jump_combo = true;
    bool hide_closecall_combo = true;
    bool hide_backwheel_combo = true;
    bool bomb_100_percent_targeting = false;  // a well-aimed bomb of the hero homes in on its target
    bool report_hero_damage = false;
    bool HIDE_IN_BUILD = false;  // removed from its story part at start-up
    int cur_roadtrip = 0;        // run time: the running road trip; the count once all are won
    int cur_roadtrip_part = 0;   // run time: the running road part; -1 before the first

    ~s_event() override = default;
    template <class V> void fields(V& v) {
        v("new_finished", new_finished)("cutscene_finished", cutscene_finished)("event_finished", event_finished)
         ("TYPE", TYPE)("NPC", NPC)("descriptionID", descriptionID)("cutscene_autostart", cutscene_autostart)
         ("cutscene_place", cutscene_place)("cutscene", cutscene)("roadtrips_autostart", roadtrips_autostart)
         ("roadtrips", roadtrips)("win_by_event", win_by_event)("fail_by_events", fail_by_events)("rewards", rewards)
         ("light_angle", light_angle)("light_mode", light_mode)("seed", seed)("hide_place_biker", hide_place_biker)
         ("hide_place_weapon", hide_place_weapon)("hide_roadtrip_weapon", hide_roadtrip_weapon)
         ("shop_upgrade_enable", shop_upgrade_enable)("game_trial_mode", game_trial_mode)("no_interstitial", no_interstitial)
         ("photocamera_enable", photocamera_enable)("visible_plane_in_angar", visible_plane_in_angar)
         ("perk_wheel_enable", perk_wheel_enable)("arcade", arcade)("immediately_start", immediately_start)
         ("skip_fin_screen", skip_fin_screen)("no_music_on_start", no_music_on_start)
         ("skip_if_nonconsumable_true", skip_if_nonconsumable_true)("skip_if_item_opened", skip_if_item_opened)
         ("hide_jump_combo", hide_jump_combo)("hide_closecall_combo", hide_closecall_combo)
         ("hide_backwheel_combo", hide_backwheel_combo)("bomb_100_percent_targeting", bomb_100_percent_targeting)
         ("report_hero_damage", report_hero_damage)("HIDE_IN_BUILD", HIDE_IN_BUILD)("cur_roadtrip", cur_roadtrip)
         ("cur_roadtrip_part", cur_roadtrip_part);
    }

    // The kind's own step when the place menu adds the event's button (daily and side events draw
    // their offer from the seed).
    virtual void special_add_btn_prepare(int seed) { (void)seed; }
    // The kind's own start step, run by every start of the event (a race holds its race task).
    virtual void special_start_event() {}
    // The event itself typed as its kind, else null: the only casts the other code uses.
    virtual s_event_race* is_race() { return nullptr; }
    virtual s_event_side* is_side() { return nullptr; }
    virtual s_event_daily* is_daily() { return nullptr; }
    virtual s_event_place* is_place() { return nullptr; }

    // Resets the cursor, then restores the seen and watched flags the place menu and the cut-scene
    // player stored ("new_finished_" / "cutscene_finished_" + name).
    void clear() { clear(false); }
    void clear(bool ignore_clear_cutscene);
    // The road trip at cur_roadtrip; null when the index is outside the list (negative included).
    s_roadtrip* get_cur_roadtrip() const;
    // The task of the running road part; null without a road trip, outside its parts, or none set.
    task* cur_roadtrip_task() const;
    // The event's display label: the current road trip's label, else its own, followed by the
    // road-trip counter (" 2/3") when it has several road trips, outside the place screen.
    std::string get_lable() const;
    // get_lable appended to `out` without a text of its own (the ride's state labels rebuild it
    // every frame).
    void append_label(std::string& out) const;
    // A label as shown: a text holding "$" is literal (every "$" removed), any other is looked up.
    static std::string label_text(const std::string& ID);
    static void append_label_text(std::string_view ID, std::string& out);
    // What the finish screen counts: the current road trip's rewards, else the event's own.
    const std::vector<item*>& get_rewards() const;
    // The count of every reward of one item type, the event's own first, then each road trip's.
    float get_total_reward(const std::string& item_type) const;
    // Seeds every road trip (a seed of 0 keeps each trip's own) and runs its seed generator.
    void seed_btn_prepare(int seed);
    // Authoring: rewrites the save store so that the next start resumes at this event (every
    // event before it finished and watched, earlier parts' races won, the story statistics of its
    // part); fin_cs marks its own cut-scene watched, road_trip (1 or more) the trip it goes on
    // with. Wipes every other stored progress on purpose; `play` is not used.
    void set_me(bool play, bool fin_cs, int road_trip);
    void set_me(bool play, bool fin_cs);
};

template <> struct eng::EnumNames<s_event::_light_mode> {
    static std::vector<std::string> names() { return {"seed", "angle", "random"}; }
};
