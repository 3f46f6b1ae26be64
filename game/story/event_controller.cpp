#include "game/story/event_controller.h"

#include "engine/content/Registration.h"
#include "game/services/FlurryStart.h"
#include "game/ui/nui_game.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/task_controller.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/save_load.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/nui.h"
#include "game/ui/nui_mission_lable.h"
#include "game/world/road.h"
#include "game/world/roads_group.h"
#include "game/world/road_builder.h"
#include "game/world/theme_controller.h"

s_roadtrip* event_controller::get_cur_roadtrip() {
    return current ? current->get_cur_roadtrip() : nullptr;
}

void event_controller::start_event_fader_place(bool /*fast*/) {
    // The place events and the fader's action come with the story; the place is remembered.
    if (last_place.empty()) last_place = "s_event_place_motel";
    start_ride();
}

void event_controller::start_ride() {
    // Until places and menus exist the ride itself starts here, as a fast-travel start: showing
    // "game" runs its start event, the HUD's start_game, which resets the ride (the hero stands on
    // the road until the first press). The ride draws its road tasks from the scheme of the
    // running road trip (the standard one without) before the reset builds the first road parts
    // (whose task point may already come).
    if (task_controller* TASK = G::get(&G::TASK)) TASK->sync_task_scheme();
    nui_game* hud = G::get(&G::NUIgame);
    if (hud) hud->fast_travel_start = true;
    if (nui* ui = G::get(&G::NUI)) ui->show_group("game");
    // A show that ran no start event (the group was current already) leaves the flag set: the
    // ride starts here instead.
    if (hud && hud->fast_travel_start) hud->start_game();
    // The ride has started, as an event's start says after its reset: the tasks' road-part
    // counters run and a combat's wait for the ride's start ends.
    if (road_builder* BLD = G::get(&G::BLD)) BLD->GAME_START = true;
}

void event_controller::start_event(s_event* EV) {
    current = EV;
    if (!current) {
        if (task_controller* TASK = G::get(&G::TASK)) TASK->sync_task_scheme();
        return;
    }
    // The event rides its current road trip from part 0.
    current->cur_roadtrip_part = 0;
    s_roadtrip* rt = get_cur_roadtrip();
    if (current->is_race() && rt && !rt->parts.empty()) {
        // A race starts on a racing start road, and comes back to it once per lap (its road
        // trip's last-part rule repeats the trip).
        roads_group* group = rt->use_roads_group;
        if (!group)
            if (s_main* story = G::get(&G::STORY)) group = story->all_roads;
        if (road* start = group ? group->GETracing_start_road() : nullptr) rt->parts[0].road_ = start;
    }
    const auto* part = rt ? rt->part_at(0) : nullptr;
    theme_controller* themes = G::get(&G::THEME);
    if (part && part->road_ && themes) themes->change_road(part->road_);
    eng::Log::info("start event " + current->name);
    start_ride();
    // Outside a race the event's title is revealed over the ride, after a short delay.
    if (!current->is_race())
        if (nui_mission_lable* label = G::get(&G::MISLABLE); label && label->GO) {
            label->GO->setActive(true);
            label->phase = -0.1f;
        }
    current->special_start_event();
    if (FlurryStart* F = G::get(&G::FLURRY)) F->report_story_event_start();
}

// Least forms until the event start is complete: the fader is skipped and the event starts at once.
void event_controller::start_event_fader(s_event* EV) { start_event(EV); }

void event_controller::change_place(s_event* EV) {
    if (EV) last_place = EV->name;
    start_event(EV);
}

void event_controller::restart_event() { start_event(current); }

void event_controller::set_roadtrip_theme() {}

void event_controller::prepare_hero() {}

ENG_KIND(event_controller)
