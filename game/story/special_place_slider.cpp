/*
 * Runs the wrapping list of event buttons in the place menu and starts what the chosen event
 * offers. update_btns_list asks the story which events are open, has add_btn make a button for
 * each, and then selects one by autostart, by the event selected before, or by nearness to the
 * selector. From there update glides and wraps the buttons each frame and lets a held drag change
 * the selection, while manual_select_cur_btn refreshes the description and stores the seen mark.
 * Playing starts from cur_btn: press_play takes either the cut-scene, if need be after a change of
 * place, or the road trip, with the shop in between for a race.
 */
#include "game/story/special_place_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/local_date.h"
#include "game/core/localization.h"
#include "game/core/number_text.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/s_event_daily.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_race.h"
#include "game/story/s_event_side.h"
#include "game/story/s_event_type.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_drag_scroll.h"
#include "game/ui/ui_place.h"

namespace {

// Without a game_state every count reads as 0, so no prize is offered and heroism counts as 0.
float stat(const char* name) {
    const game_state* gs = G::get(&G::GSTATE);
    return gs ? gs->get_stat_count(name) : 0.0f;
}

void log_story(const std::string& line) {
    if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "place menu: " + line);
}

// The event's cut-scene on the place's stage, played by the cut-scene player.
void play_event_cutscene(s_event* ev) {
    // Callers may pass an event without a cut-scene, or none at all; both end here quietly.
    nui_special_place_cutscene* CS = G::get(&G::NUIplacecutscene);
    if (!ev || !ev->cutscene || !CS) return;
    log_story("the cut-scene of " + ev->name + " plays");
    CS->play_cutscene(ev->cutscene);
}

using ui_place::local_y;
using ui_place::move_y;
using ui_place::place_local;

// Without the hub, or with a curve that has no keys, the phase itself is returned, so the slides
// still run from start to end in a straight line.
float curve(eng::AnimationCurve G::_curves::*c, float t) {
    G* hub = G::AME;
    if (!hub || (hub->curves.*c).keys().empty()) return eng::math::clamp01(t);
    return (hub->curves.*c).evaluate(t);
}

bool named_type(const s_event* ev, const char* name) { return ev && ev->TYPE && ev->TYPE->name == name; }

// Declared ahead because start_roadtrip calls it before its body, which follows further down.
void open_pre_race_shop();
}  // namespace

std::string special_place_slider::time_to_midnight(int seconds_of_day) {
    // At midnight a whole day is left; the clock face shows it as the start of the day.
    int left = 86400 - eng::math::clamp(seconds_of_day, 0, 86399);
    if (left >= 86400) left = 0;
    char buf[16];
    // The clamp keeps left between 0 and 86399, so the hours stay below 24. At 82800 seconds,
    // which is 23:00, 3600 are left and the text is 01:00:00.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
    return buf;
}

bool special_place_slider::held() const { return eng::Input::getMouseButton(0) || eng::Input::touchCount() > 0; }
float special_place_slider::selector_y() const { return local_y(selector_TR.get()); }
float special_place_slider::container_y() const { return local_y(slider_TR.get()); }

std::string special_place_slider::description_text() const { return descript ? descript->text : std::string(); }

// ---- The list ----------------------------------------------------------------------------------

void special_place_slider::update_btns_list(s_event* force_old_event) {
    // A drag moves this container, so it goes back to 0 before buttons are made: a button given
    // the selector's y then really lies on the selector.
    place_local(slider_TR.get(), {0, 0, 0});
    autostart_btn.reset();
    old_cutscene_btn.reset();
    veloc = 0;
    // The event is kept rather than its button, because the buttons are destroyed just below;
    // add_btn finds the new button by it. This has to be read before cur_btn is reset.
    old_cutscene_btn_event = force_old_event ? force_old_event : (cur_btn && cur_btn->EVENT ? cur_btn->EVENT : nullptr);
    eng::World* w = world();
    for (auto& b : btns)
        if (b && w) w->destroy(b->gameObject());
    btns.clear();
    cur_btn.reset();

    s_main* story = G::get(&G::STORY);
    if (story) {
        // The order of the offers is the order in the list. The first button made lands on the
        // selector, so a waiting message comes before prizes, and those before the story's event.
        for (s_event* ev : story->messages)
            if (ev && !ev->event_finished && message_belongs_here(ev)) add_btn(ev);
        if (stat("prize") > 0 && story->race_prize) {
            // Clearing the mark makes a prize watched earlier count as unwatched again, which
            // check_autostart and play_goes_to_cutscene both read. The surprize below is treated
            // alike.
            story->race_prize->cutscene_finished = false;
            add_btn(story->race_prize);
        }
        if (stat("surprize") > 0 && story->surprize_ev) {
            story->surprize_ev->cutscene_finished = false;
            add_btn(story->surprize_ev);
        }
        const float wall = story->get_race_heroism_wall();
        bool story_offered = false;
        if (story->cur_s_part()) {
            if (s_event* cur = story->get_cur_event()) {
                add_btn(cur);
                story_offered = true;
            }
        }
        // The wall decides what fills in when the story offers no event. With a wall of 100, a
        // heroism of 100 gives the race, while 99 gives a side event and race_low_heroism further
        // down.
        if (!story_offered && stat("heroism") >= wall && story->race_template) {
            // The race is generated before its button, as add_btn prepares the event and starts
            // the button right away.
            story->race_template->generate_race();
            add_btn(story->race_template);
        }
        if (story->arcade) add_btn(story->arcade);

        s_event_daily::check_keys();
        const s_part* last = story->last_s_part();
        const bool daily_enable = last && last->daily_enable;
        bool daily_offered = false;
        // The day of the year is the seed, so rebuilding the list on the same day prepares the
        // daily with the same seed.
        if (s_event_daily::attempts_left() > 0 && daily_enable && !story->dailies.empty() && story->dailies.front()) {
            add_btn(story->dailies.front(), local_date::day_of_year());
            daily_offered = true;
        }
        if (!story_offered && stat("heroism") < wall) {
            const s_part* cur = story->cur_s_part();
            // Without a current part side events are open. With one, it has to enable them, and if
            // it names side_enable_after, that event has to be finished first.
            const bool side_open = !cur || (cur->side_enable && (!cur->side_enable_after || cur->side_enable_after->event_finished));
            if (side_open)
                if (s_event* side = story->get_side_by_ID(story->side_id)) add_btn(side, story->side_id);
            if (story->race_low_heroism) add_btn(story->race_low_heroism);
        }
        // This takes the daily's place when daily_enable is set but no daily was added, for
        // example because no attempts are left.
        if (!daily_offered && daily_enable && story->next_daily_msg) add_btn(story->next_daily_msg);
    }

    // Each rebuild starts with the selector and the info button tucked in; update slides them out
    // from here.
    selector_pos_lerp = 0;
    info_subbtn_showphase = 0;
    if (selector_TR) {
        const eng::Vec3 p = selector_TR->localPosition();
        place_local(selector_TR.get(), {curve(&G::_curves::blend, 0) * 200 + 128, p.y, p.z});
    }
    place_info_subbtn();
    if (descriptGO) descriptGO->setActive(false);

    if (s_main::logs_story()) {
        std::string line = "buttons";
        for (auto& b : btns) line += " " + (b && b->EVENT ? b->EVENT->name : std::string("?"));
        log_story(line);
    }

    // Left behind by press_info_btn when the cut-scene belongs to another place. While it was set,
    // check_autostart picked no button, so nothing else starts on top. It is cleared before
    // playing, so the next rebuild does not play it again.
    if (change_place_autostart_cutscene) {
        s_event* ev = change_place_autostart_cutscene;
        change_place_autostart_cutscene = nullptr;
        play_event_cutscene(ev);
        autostart_btn.reset();
    }
    if (autostart_btn) {
        // press_play works on cur_btn, so the selection has to come first.
        manual_select_cur_btn(autostart_btn.get(), true);
        press_play();
    } else if (old_cutscene_btn) {
        manual_select_cur_btn(old_cutscene_btn.get(), true);
    } else {
        check_cur_btn();
        // A message already read (its visit watched before a restart) does not lead: the story
        // goes on from its current event, which then sits on the selector.
        const s_event* first = cur_btn ? cur_btn->EVENT : nullptr;
        // A message without a cut-scene counts as read from the start. If the story's event has no
        // button in the list, the message keeps the selector.
        const bool read_message = first && story && (!first->cutscene || first->cutscene_finished) &&
                                  std::find(story->messages.begin(), story->messages.end(), first) != story->messages.end();
        if (s_event_btn_nui* lead = read_message ? story_event_btn() : nullptr) manual_select_cur_btn(lead, true);
    }
    // With fewer than two buttons there is nothing to choose between, so scrolling is off.
    if (sliderSR) sliderSR->setEnabled(btns.size() >= 2);
}

bool special_place_slider::message_belongs_here(const s_event* ev) {
    // A message that names its place waits for the player there; outside any place (a developer
    // start) every message is offered.
    const event_controller* ec = G::get(&G::EVENT);
    s_event* here = ec ? ec->current : nullptr;
    if (!ev->cutscene_place || !here || !here->is_place()) return true;
    return ev->cutscene_place == here;
}

s_event_btn_nui* special_place_slider::story_event_btn() const {
    const s_main* story = G::get(&G::STORY);
    const s_event* cur = story && story->cur_s_part() ? story->get_cur_event() : nullptr;
    if (!cur) return nullptr;
    for (const auto& b : btns)
        if (b && b->EVENT == cur) return b.get();
    return nullptr;
}

void special_place_slider::add_btn(s_event* EV, int seed) {
    if (!EV) return;
    // Both preparations come before the button exists, so its ManualStart finds the event ready
    // for this seed. They also run when no button can be made.
    EV->seed_btn_prepare(seed);
    EV->special_add_btn_prepare(seed);
    last_added_btn_event = EV;

    eng::World* w = world();
    if (!w || !btn_prefab || !slider_TR) return;
    eng::GameObject* go = w->instantiate(btn_prefab.get(), slider_TR.get());
    if (!go) return;
    go->setActive(true);
    s_event_btn_nui* b = go->getComponent<s_event_btn_nui>();
    // A prefab without this component is destroyed again, so an entry in btns starts out as a real
    // button.
    if (!b) {
        w->destroy(go);
        return;
    }
    b->EVENT = EV;
    go->transform()->setLocalScale({1, 1, 1});
    // The size of btns is the new button's index here, so this has to come before the append. With
    // a spacing of 100 the third button sits 200 from the selector.
    place_local(go->transform(), {0, selector_y() + btn_spacing * static_cast<float>(btns.size()), 0});
    btns.emplace_back(b);
    b->ManualStart();

    check_autostart(b);
    // The wanted event is cleared at its first match, so a second button for the same event cannot
    // take over.
    if (EV == old_cutscene_btn_event) {
        old_cutscene_btn = b;
        old_cutscene_btn_event = nullptr;
    }
}

void special_place_slider::check_autostart(s_event_btn_nui* b) {
    // The first button that qualifies wins, so the order of the offers also decides what starts by
    // itself.
    if (autostart_btn || change_place_autostart_cutscene || !b || !b->EVENT) return;
    s_event* ev = b->EVENT;
    // An unwatched cut-scene goes before the event's road trips. Just the second case sets
    // rt_autostart, which makes start_roadtrip hide the screens.
    if (ev->cutscene && ev->cutscene_autostart && !ev->cutscene_finished) {
        autostart_btn = b;
    } else if (!skip_roadtrips_autostart && !ev->roadtrips.empty() && ev->roadtrips_autostart &&
               ev->cur_roadtrip < static_cast<int>(ev->roadtrips.size())) {
        autostart_btn = b;
        rt_autostart = true;
    }
}

// ---- Selection and description -----------------------------------------------------------------

void special_place_slider::manual_select_cur_btn(s_event_btn_nui* b, bool placing) {
    if (!b || !b->EVENT) return;
    s_event* ev = b->EVENT;
    // A held drag selects the button on the selector every frame: its seen mark is stored once.
    const bool stored = ev->new_finished && cur_btn.get() == b;
    ev->new_finished = true;
    if (b->newGO) b->newGO->setActive(false);
    if (!stored) {
        const s_event_side* side = ev->is_side();
        key_buf_ = "new_finished_";
        key_buf_ += ev->name;
        // The value is not a plain yes: a side event stores its side_ID, other events store -1.
        OrvoPrefs::SetInt(key_buf_, side ? side->side_ID : -1);
    }
    if (tap2play_GO) tap2play_GO->setActive(ev->cutscene || !ev->roadtrips.empty());
    // Selecting the same button again ends here, so the sound, the colour fade and the move onto
    // the selector happen on a change alone.
    if (cur_btn.get() == b) return;

    if (audio* au = G::get(&G::AUDIO)) au->play("ui_shop_select");
    // The fade starts from the colour on show now, even halfway through an earlier fade, so the
    // colour does not jump.
    if (selectorIM) selectorCOLOR = selectorIM->color;
    selector_lerp = 0;
    cur_btn = b;
    // Makes update build the countdown's fixed text anew for this selection.
    countdown_event_ = nullptr;
    describe(ev);
    if (descriptGO) {
        // Off and on again puts a card that is already active through a fresh activation for the
        // new text; without text it stays off.
        descriptGO->setActive(false);
        descriptGO->setActive(has_description());
    }
    // update counts this down, and until it reaches 0 a held drag cannot change the selection
    // again.
    hold_check_cur_btn = 3;
    if (s_main::logs_story()) {
        std::string line = description_text();
        for (size_t i = line.find('\n'); i != std::string::npos; i = line.find('\n', i)) line.replace(i, 1, " / ");
        log_story("selected " + ev->name + ": " + line);
    }

    if (placing) {
        // All buttons move by the same amount, which keeps their spacing: with the selector at 0
        // and the chosen button at 200, each moves by -200. The container's own offset is not
        // counted, so it should be at 0, as update_btns_list leaves it.
        const float dy = selector_y() - local_y(b->transform());
        for (auto& o : btns)
            if (o) move_y(o->transform(), dy);
        check_btns_borders();
    }
}

void special_place_slider::describe(s_event* ev) {
    if (!descript) return;
    std::string& d = descript->text;
    d.clear();
    const int trips = static_cast<int>(ev->roadtrips.size());
    // cur_roadtrip is printed as it stands, so the second of three trips, with index 1, reads 1/3.
    // A single trip gets no counter.
    if (trips > 1) {
        d += "<size=10>";
        append_number(d, ev->cur_roadtrip);
        d += "/";
        append_number(d, trips);
        d += "</size>\n";
    }
    d += ev->get_lable();
    const std::vector<item*>& rewards = ev->get_rewards();
    if (!rewards.empty()) {
        d += "\n<size=20>";
        for (const item* it : rewards) {
            if (!it) continue;
            if (it->TYPE) d += it->TYPE->ICO;
            append_number(d, it->count);
            d += "  ";
        }
        d += "</size>";
    }
    if (s_event_race* race = ev->is_race()) {
        // This assigns rather than appends: for a race the trip counter, label and rewards built
        // above are replaced.
        d = "<size=20>ΐ";
        append_number(d, stat("heroism_lvl"));
        d += "</size>   ";
        d += localization::text("race_laps");
        d += ": <size=20>";
        append_number(d, race->total_laps);
        d += "</size>\n";
        d += localization::text("speed_limit");
        d += ": <size=20>Ϥ";
        const game_state* gs = G::get(&G::GSTATE);
        append_number(d, gs ? gs->get_speed_limit() : 0);
        d += "</size>";
    }
    // No stored level is different from a level of 0: without one the line is left out.
    if (const std::optional<int> best = ev->arcade ? arcade::stored_best_level() : std::nullopt) {
        d += "\n<size=20>";
        d += localization::text("arcade_best_lvl");
        d += " ΐ";
        append_number(d, *best);
        d += "</size>";
    }
}

void special_place_slider::check_cur_btn() {
    const float s = selector_y();
    const float a = container_y();
    s_event_btn_nui* nearest = nullptr;
    float best = 10000;
    for (auto& b : btns) {
        if (!b) continue;
        // Adding the container's offset makes a button comparable with the selector while a drag
        // has moved the container.
        const float dist = std::fabs(a + local_y(b->transform()) - s);
        // The comparison is strict, so of two buttons equally far away the earlier one in btns is
        // taken.
        if (dist < best) {
            best = dist;
            nearest = b.get();
        }
    }
    // The button is selected where it stands; after release the pull in update brings it onto the
    // selector.
    if (nearest) manual_select_cur_btn(nearest, false);
}

void special_place_slider::check_btns_borders() {
    const float a = container_y();
    const float s = selector_y();
    // Each button is kept in a window one list length high, starting 50 below the selector. With
    // the selector at 0 and four buttons spaced 100 apart, L is 400 and the window runs from -50
    // to 350, so a button at -60 moves to 340 and the list has no end.
    const float L = btn_spacing * static_cast<float>(btns.size());
    for (auto& b : btns) {
        if (!b) continue;
        eng::Transform* t = b->transform();
        bool moved = false;
        if (a + local_y(t) < s - 50) {
            move_y(t, L);
            moved = true;
        }
        if (a + local_y(t) > s + L - 50) {
            move_y(t, -L);
            moved = true;
        }
        if (moved) b->set_size(0);
    }
}

// ---- Play --------------------------------------------------------------------------------------

namespace {
bool has_roadtrip_to_ride(const s_event* ev) {
    // An index equal to the number of trips means that none is left: with two trips, 0 and 1 can
    // be ridden and 2 cannot.
    return !ev->roadtrips.empty() && ev->cur_roadtrip < static_cast<int>(ev->roadtrips.size());
}

// Play takes the cut-scene route: an unwatched cut-scene, a daily, more heroism needed, or an
// event with no road trip left to ride (a message such as the motel's welcome, once watched,
// plays its cut-scene again).
bool play_goes_to_cutscene(s_event* ev) {
    const bool nothing_to_ride = !has_roadtrip_to_ride(ev) && ev->cutscene;
    return (ev->cutscene && !ev->cutscene_finished) || ev->is_daily() || ev->descriptionID == "need_more_heroism" ||
           nothing_to_ride;
}

// Whether Play does anything for the event: the cut-scene route needs a cut-scene, the ride a
// road trip left to ride.
bool play_does_something(s_event* ev) {
    if (!ev) return false;
    return play_goes_to_cutscene(ev) ? ev->cutscene != nullptr : has_roadtrip_to_ride(ev);
}
}  // namespace

void special_place_slider::press_play() {
    s_event* ev = cur_btn && cur_btn->EVENT ? cur_btn->EVENT : nullptr;
    if (!ev) return;
    eng::Log::info("press_play");
    if (play_goes_to_cutscene(ev)) {
        rt_autostart = false;
        press_info_btn();
    } else {
        start_roadtrip();
    }
    // start_roadtrip leaves this flag set when it finds no trip to ride. Cleared here, it cannot
    // make a later press by hand hide the screens as an autostart does.
    rt_autostart = false;
}

void special_place_slider::press_info_btn() {
    s_event* ev = cur_btn && cur_btn->EVENT ? cur_btn->EVENT : nullptr;
    if (!ev || !ev->cutscene) return;
    event_controller* EVENT = G::get(&G::EVENT);
    s_event* here = EVENT ? EVENT->current : nullptr;
    s_event* there = ev->cutscene_place;
    // A cut-scene that names no place, or names the current one, plays at once; any other needs a
    // change of place first.
    if (!ev->cutscene_place || there == here) {
        play_event_cutscene(ev);
        return;
    }
    log_story("the cut-scene of " + ev->name + " plays at " + there->name + ": changing place");
    if (nui* ui = G::get(&G::NUI)) ui->show_group("");
    // Noted before change_place is called, so the list built afterwards finds it.
    change_place_autostart_cutscene = ev;
    if (EVENT) EVENT->change_place(there);
}

void special_place_slider::start_roadtrip() {
    s_event* ev = cur_btn && cur_btn->EVENT ? cur_btn->EVENT : nullptr;
    if (!ev || !has_roadtrip_to_ride(ev)) {
        if (ev) log_story(ev->name + " has no road trip to ride");
        return;
    }
    nui* ui = G::get(&G::NUI);
    // A race needs two passes: the first opens the shop, and one made while the shop is the
    // current group goes on to the ride. Without a nui the group counts as not being the shop.
    if (ev->is_race() && !(ui && ui->cur_group == "shop")) {
        open_pre_race_shop();
        rt_autostart = false;
        return;
    }
    log_story("play " + ev->name + " behind the fader");
    // The flag has to be read before it is cleared below; a trip started by hand leaves the
    // screens as they are here.
    if (rt_autostart && ui) ui->show_group("");
    rt_autostart = false;
    if (event_controller* EVENT = G::get(&G::EVENT)) EVENT->start_event_fader(ev);
}

// A race is never started from the menu: the shop opens first, in pre-race mode, on a bike of
// the speed limit's level (the current bike when it has it, else the first open one, else the
// last one of that level; the current bike when none has it).
namespace {
void open_pre_race_shop() {
    nui_shop* shop = G::get(&G::SHOP);
    nui_controller* C = G::get(&G::NUIcontroller);
    game_state* gs = G::get(&G::GSTATE);
    if (!shop || !C) return;
    const int limit = gs ? gs->get_speed_limit() : 0;
    eng::GameObject* cur = gs ? gs->cur_bike.get() : nullptr;
    std::string request = cur ? cur->name : std::string();
    // The request already holds the current bike's name, so the search is needed just when that
    // bike is missing or of another level.
    if (!cur || C->get_bike_lvl(cur) != limit) {
        const item* first_open = nullptr;
        const item* last = nullptr;
        if (shop->subshop.size() > 1 && shop->subshop[1].ITEMS_SG)
            for (const item* it : shop->subshop[1].ITEMS_SG->ITEMS) {
                if (!it || C->get_bike_lvl(it->prefab.get()) != limit) continue;
                last = it;
                // last moves on with each match while first_open stays at the first open one, so a
                // single pass finds both choices.
                if (it->open && !first_open) first_open = it;
            }
        if (const item* pick = first_open ? first_open : last) request = pick->name;
    }
    log_story("race: the pre-race shop opens on " + request);
    // Mode and request are set before the menu is switched, so the shop finds them when it opens.
    shop->preracing_mode = true;
    shop->request_on_start = request;
    C->press_mmenu2shop();
}
}  // namespace

// ---- Each frame --------------------------------------------------------------------------------

void special_place_slider::update() {
    const float dt = eng::Time::deltaTime();
    const bool is_held = held();
    s_event* cur_ev = cur_btn && cur_btn->EVENT ? cur_btn->EVENT : nullptr;

    if (named_type(cur_ev, "daily_waiting") && descript) {
        // The label part is built once per selection; each frame only the clock changes.
        if (countdown_event_ != cur_ev) {
            countdown_event_ = cur_ev;
            countdown_prefix_ = cur_ev->get_lable();
            countdown_prefix_ += "\n<size=20>";
        }
        std::string& d = descript->text;
        d.assign(countdown_prefix_);
        d += time_to_midnight(local_date::seconds_of_day());
        d += "</size>";
    }

    const float y0 = container_y();
    // On release the drag's offset passes from the container to the buttons, and nothing shifts on
    // screen: a container at 30 with a button at 100 becomes 0 and 130.
    if (!is_held && std::fabs(y0) > 0.05f) {
        place_local(slider_TR.get(), {0, 0, 0});
        for (auto& b : btns)
            if (b) move_y(b->transform(), y0);
    }
    // While held, the speed follows the container's movement since the last frame, so the list
    // glides on at about that speed when let go.
    if (is_held && std::fabs(container_y()) > 0.05f) veloc = eng::math::lerp(veloc, container_y() - last_y, dt * 50);
    // Stored after the speed is worked out, and also while nothing is held, so a new drag is
    // measured from where the container stands.
    last_y = container_y();

    if (!is_held && std::fabs(container_y()) < 0.05f) {
        float target = 0, rate = dt * 20;
        if (cur_btn) {
            veloc = eng::math::clamp(eng::math::lerp(veloc, 0, dt * 20), -100.0f, 50.0f);
            // The pull is a tenth of the distance to the selector, with the distance capped at 50,
            // so it lies between -5 and 5. A button 30 below gives 3, and a speed of 3 with a dt
            // of 0.02 moves the list by 12.
            target = 0.1f * eng::math::clamp(selector_y() - local_y(cur_btn->transform()), -50.0f, 50.0f);
            rate = dt * 100;
        }
        veloc = eng::math::clamp(eng::math::lerp(veloc, target, rate), -100.0f, 100.0f);
        const float step = veloc * dt * 200;
        for (auto& b : btns)
            if (b) move_y(b->transform(), step);
    }
    // Wrapping comes after the moves and before the selection, so the distances below are measured
    // on wrapped positions.
    check_btns_borders();

    if (is_held && hold_check_cur_btn == 0) check_cur_btn();
    if (hold_check_cur_btn > 0) --hold_check_cur_btn;

    // Read again, because check_cur_btn may just have changed the selection.
    cur_ev = cur_btn && cur_btn->EVENT ? cur_btn->EVENT : nullptr;
    // At 5 per second the colour fade takes a fifth of a second.
    if (selector_lerp < 1) selector_lerp = eng::math::clamp01(selector_lerp + dt * 5);
    if (cur_ev && cur_ev->TYPE) {
        const eng::Color c = eng::Color::lerp(selectorCOLOR, cur_ev->TYPE->color, curve(&G::_curves::blend, selector_lerp));
        if (selectorIM) selectorIM->color = c;
        if (tap2play_TXT) tap2play_TXT->color = c;
    }
    if (cur_ev) {
        const bool unwatched = cur_ev->cutscene && !cur_ev->cutscene_finished;
        const float step = dt * 5;
        // An unwatched cut-scene draws the selector back to 0, anything else out to 1; with a
        // curve from 0 to 1 that is x 128 and x 328. The info button below comes out for any event
        // with a cut-scene, watched or not.
        selector_pos_lerp = eng::math::clamp01(selector_pos_lerp + (unwatched ? -step : step));
        info_subbtn_showphase = eng::math::clamp01(info_subbtn_showphase + (cur_ev->cutscene ? step : -step));
    }
    place_info_subbtn();
    grey_play_btn(cur_ev);
    if (selector_TR) {
        const eng::Vec3 p = selector_TR->localPosition();
        place_local(selector_TR.get(), {curve(&G::_curves::blend, selector_pos_lerp) * 200 + 128, p.y, p.z});
    }
    if (descriptGO) {
        // An event with nothing to say shows no card: an empty panel would only cover the list.
        const bool show = selector_pos_lerp > 0.9f && has_description();
        if (descriptGO->activeSelf() != show) descriptGO->setActive(show);
    }
    // Fully tucked in (an event whose cut-scene is still to be watched), the card has nothing to
    // show and would stick out from behind the buttons as an empty panel: only its info button,
    // which plays the cut-scene, stays.
    show_card(selector_pos_lerp > 0);
}

void special_place_slider::place_info_subbtn() {
    eng::Transform* info = info_subbtn_TR.get();
    if (!info) return;
    // A curve value of 0 puts the button at x -60, and 1 puts it at 0.
    place_local(info, {curve(&G::_curves::bomb_scale, info_subbtn_showphase) * 60 - 60, 0, 0});
    // Slid all the way in, the button stands for an event with no cut-scene to play: it would do
    // nothing when pressed, so it is not shown.
    const bool out = info_subbtn_showphase > 0;
    if (info->gameObject()->activeSelf() != out) info->gameObject()->setActive(out);
}

void special_place_slider::grey_play_btn(s_event* ev) {
    // The search counts as done even when it finds nothing, so a screen without a "play" child is
    // not searched again every frame.
    if (!play_btn_found_) {
        play_btn_found_ = true;
        const eng::Transform* screen = transform()->parent();
        const eng::Transform* play = screen ? screen->find("play") : nullptr;
        play_btn_ = play ? play->gameObject()->getComponent<eng::Button>() : nullptr;
    }
    eng::Button* play = play_btn_.get();
    if (!play) return;
    // An event with neither a cut-scene nor a road trip to ride (the next daily's countdown, a
    // message with nothing to show) leaves Play nothing to do: it is greyed, not pressable.
    const bool can = play_does_something(ev);
    if (play->interactable != can) play->setInteractable(can);
}

void special_place_slider::show_card(bool shown) {
    if (!selector_TR) return;
    // The graphics are gathered once, at the first call, so one added under the selector later is
    // not switched with the card.
    if (!card_found_) {
        card_found_ = true;
        const eng::Transform* info = info_subbtn_TR.get();
        for (eng::Graphic* g : selector_TR->gameObject()->getComponentsInChildren<eng::Graphic>(true)) {
            bool in_info = false;
            // Climbs from the graphic through its parents: one on or below the info button is left
            // out and stays visible when the card is hidden. Without an info button all of them
            // belong to the card.
            for (const eng::Transform* t = g->transform(); t && !in_info; t = t->parent()) in_info = t == info;
            if (!in_info) card_graphics_.push_back(g);
        }
    }
    // update calls this every frame, so the components are touched just when the state changes.
    if (card_shown_ == shown) return;
    card_shown_ = shown;
    for (eng::Graphic* g : card_graphics_) g->setEnabled(shown);
    // The card's own press plays too; hidden, it is no button (Play and the info button remain).
    if (auto* press = selector_TR->gameObject()->getComponent<eng::Button>()) press->setEnabled(shown);
}

bool special_place_slider::has_description() const { return descript && !descript->text.empty(); }

ENG_KIND(special_place_slider)
