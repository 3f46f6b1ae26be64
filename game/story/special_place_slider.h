#pragma once
// The place event menu: a vertical carousel of event buttons (story messages, prizes, the story
// event or a race, arcade, the daily, a side event, the low-heroism race). It builds the list in a
// fixed offer order each time the place's screen shows, lets the player drag it round (it wraps),
// glides the selected button onto the selector, describes the selected event and routes Play.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace eng {
class Button;
class Text;
class Graphic;
class Image;
}
class s_event;
class s_event_btn_nui;
class nui_drag_scroll;

class special_place_slider : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> descriptGO;       // the description panel
    eng::Ref<eng::Text> descript;               // the description text
    eng::Ref<eng::Transform> selector_TR;       // buttons are measured against its local y
    float selector_pos_lerp = 0;                // slide of the selector (0 in, 1 out)
    eng::Ref<eng::Image> selectorIM;
    eng::Color selectorCOLOR = eng::Color::white();  // the selector's colour when the selection changed
    float selector_lerp = 1;                    // progress of the selector's colour fade
    eng::Ref<eng::Transform> info_subbtn_TR;    // the cut-scene sub-button
    eng::Ref<eng::Text> info_subbtn_TXT;
    float info_subbtn_showphase = 0;
    eng::Ref<eng::Text> tap2play_TXT;
    eng::Ref<eng::GameObject> tap2play_GO;
    eng::Ref<nui_drag_scroll> sliderSR;         // moves the button container while the player drags
    eng::Ref<eng::Transform> slider_TR;         // the button container
    float last_y = 0;                           // container y of the previous frame
    float veloc = 0;                            // scroll velocity
    int hold_check_cur_btn = 0;                 // frames before a held drag may change the selection
    s_event* change_place_autostart_cutscene = nullptr;  // its cut-scene plays once the next place's menu is built
    float btn_spacing = 70;
    eng::Ref<eng::GameObject> btn_prefab;       // the button template
    std::vector<eng::Ref<s_event_btn_nui>> btns;  // the event buttons in offer order
    eng::Ref<s_event_btn_nui> cur_btn;          // the selected event button, or none
    bool rt_autostart = false;                  // the pending autostart starts a road trip
    eng::Ref<s_event_btn_nui> autostart_btn;    // selected and played as soon as the list is built
    s_event* old_cutscene_btn_event = nullptr;  // the event whose button stays selected through a rebuild
    eng::Ref<s_event_btn_nui> old_cutscene_btn;
    s_event* last_added_btn_event = nullptr;
    bool skip_roadtrips_autostart = false;      // set on the way back from a ride: no road trip starts by itself

    template <class V> void fields(V& v) {
        v("descriptGO", descriptGO)("descript", descript)("selector_TR", selector_TR)("selector_pos_lerp", selector_pos_lerp)
         ("selectorIM", selectorIM)("selectorCOLOR", selectorCOLOR)("selector_lerp", selector_lerp)
         ("info_subbtn_TR", info_subbtn_TR)("info_subbtn_TXT", info_subbtn_TXT)("info_subbtn_showphase", info_subbtn_showphase)
         ("tap2play_TXT", tap2play_TXT)("tap2play_GO", tap2play_GO)("sliderSR", sliderSR)("slider_TR", slider_TR)
         ("last_y", last_y)("veloc", veloc)("hold_check_cur_btn", hold_check_cur_btn)
         ("change_place_autostart_cutscene", change_place_autostart_cutscene)("btn_spacing", btn_spacing)
         ("btn_prefab", btn_prefab)("btns", btns)("cur_btn", cur_btn)("rt_autostart", rt_autostart)
         ("autostart_btn", autostart_btn)("old_cutscene_btn_event", old_cutscene_btn_event)
         ("old_cutscene_btn", old_cutscene_btn)("last_added_btn_event", last_added_btn_event)
         ("skip_roadtrips_autostart", skip_roadtrips_autostart);
    }
    template <class M> static void methods(M& m) {
        m("update_btns_list", static_cast<void (special_place_slider::*)()>(&special_place_slider::update_btns_list))
         ("press_play", &special_place_slider::press_play)("press_info_btn", &special_place_slider::press_info_btn);
    }

    // The time left until midnight as "hh:mm:ss"; at midnight itself a whole day, "00:00:00".
    static std::string time_to_midnight(int seconds_of_day);

    // Rebuilds the buttons in offer order, keeping `force_old_event` (else the selected event)
    // selected; then an autostart, the kept button or the nearest one is selected.
    void update_btns_list() { update_btns_list(nullptr); }
    void update_btns_list(s_event* force_old_event);
    // Whether a message event is offered at the place the player is in.
    static bool message_belongs_here(const s_event* ev);
    // The button of the story's current event, or none when it is not offered.
    s_event_btn_nui* story_event_btn() const;
    // Whether the selected event's card has any text.
    bool has_description() const;
    // Adds a button for EV, seeding the event's offer first.
    void add_btn(s_event* EV, int seed = 0);
    // Selects a button (its event counts as seen) and describes its event; `placing` moves the
    // list so that the button sits on the selector.
    void manual_select_cur_btn(s_event_btn_nui* b, bool placing = false);
    // Play: the cut-scene route (unwatched cut-scene, a daily, more heroism needed) or the ride.
    void press_play();
    // Plays the selected event's cut-scene, first changing place when it belongs to another.
    void press_info_btn();
    // Makes the button the autostart when its event asks to start by itself.
    void check_autostart(s_event_btn_nui* b);
    // Selects the button nearest the selector (without placing).
    void check_cur_btn();
    // Wraps buttons that left the list's span round to its other end.
    void check_btns_borders();
    // Starts the selected event's road trip: a race by way of the shop, anything else behind the fader.
    void start_roadtrip();

    void update() override;

    // The description text of the selected event (what the panel shows), for the log and tests.
    std::string description_text() const;

private:
    void describe(s_event* ev);
    bool held() const;
    float selector_y() const;
    float container_y() const;
    // Shows or hides the card's own pictures and texts (not its info button, which stays the way
    // to the cut-scene): a card tucked behind the buttons would only show as an empty panel.
    void show_card(bool shown);
    // Places the cut-scene sub-button for its show phase; hidden when slid all the way in.
    void place_info_subbtn();
    // Greys the place screen's Play button while the selected event gives it nothing to do.
    void grey_play_btn(s_event* ev);
    std::string key_buf_;
    eng::Ref<eng::Button> play_btn_;  // the place screen's Play button, found once
    bool play_btn_found_ = false;
    std::vector<eng::Graphic*> card_graphics_;  // the card's pictures and texts, found once
    bool card_found_ = false;
    bool card_shown_ = true;
    const s_event* countdown_event_ = nullptr;  // the waiting message the countdown's label belongs to
    std::string countdown_prefix_;  // the seen mark's key, built in place
};
