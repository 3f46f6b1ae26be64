#include "game/story/event_controller.h"

#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/save_load.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/services/FlurryStart.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/world/road.h"
#include "game/world/roads_group.h"
#include "game/world/theme_controller.h"

bool event_controller::report_hero_damage() const { return current && current->report_hero_damage; }

int event_controller::cur_road_trip_part_side() {
    if (!current) return 0;
    s_roadtrip* rt = get_cur_roadtrip();
    const auto* part = rt ? rt->part_at(current->cur_roadtrip_part) : nullptr;
    if (!part || !part->road_) return 0;
    return static_cast<int>(part->side);
}

bool event_controller::wait_4_fin_screen() {
    nui* ui = G::get(&G::NUI);
    if (ui && (ui->cur_group == "fin_roadtrip" || ui->cur_group == "fail_roadtrip")) return true;
    s_roadtrip* rt = get_cur_roadtrip();
    if (!rt || current->cur_roadtrip_part != static_cast<int>(rt->parts.size()) - 1) return false;
    theme_controller* themes = G::get(&G::THEME);
    if (themes && themes->cur_road && themes->cur_road->place) return false;
    switch (rt->last_part_event) {
        case s_roadtrip::_last_part_event::fail_roadtrip:
            if (ui) ui->show_group("fail_roadtrip");
            return true;
        case s_roadtrip::_last_part_event::win_roadtrip:
            eng::Log::info("waiting 4 fin screen");
            if (ui) ui->show_group("fin_roadtrip");
            return true;
        default:
            return false;
    }
}

void event_controller::next_roadtrip_part() {
    eng::Log::info("next_roadtrip_part");
    theme_controller* themes = G::get(&G::THEME);
    if (!current) {
        // A free ride without a story event: the next section takes the next road of the
        // story's all_roads, so the ride leaves the tunnel and goes on through the themes.
        s_main* story = G::get(&G::STORY);
        roads_group* all = story ? story->all_roads : nullptr;
        if (road* next = all ? all->GETroad() : nullptr; next && themes) themes->change_road(next);
        return;
    }
    s_roadtrip* rt = get_cur_roadtrip();
    ++current->cur_roadtrip_part;
    if (rt && rt->last_part_event == s_roadtrip::_last_part_event::repit &&
        current->cur_roadtrip_part >= static_cast<int>(rt->parts.size()))
        current->cur_roadtrip_part = 0;
    const auto* part = rt ? rt->part_at(current->cur_roadtrip_part) : nullptr;
    if (part && part->road_ && themes) themes->change_road(part->road_);
}

road* event_controller::get_tunnel() {
    roads_group* group = nullptr;
    s_roadtrip* rt = get_cur_roadtrip();
    if (rt && rt->part_at(current->cur_roadtrip_part) && rt->use_roads_group) group = rt->use_roads_group;
    else if (s_main* story = G::get(&G::STORY)) group = story->all_roads;
    return group ? group->GETtunnel() : nullptr;
}

void event_controller::fin_roadtrip() {
    if (!current) return;
    ++current->cur_roadtrip;
    current->cur_roadtrip_part = 0;
    if (current->cur_roadtrip >= static_cast<int>(current->roadtrips.size())) {
        current->event_finished = true;
        // A won race raises the prize, the heroism level and the race level, and spends the heroism.
        if (current->is_race())
            if (game_state* S = G::get(&G::GSTATE)) {
                S->change_stat_count("prize", 1);
                S->change_stat_count("heroism_lvl", 1);
                S->change_stat_count("race_lvl", 1);
                S->check_speed_limit_borders();
                if (FlurryStart* F = G::get(&G::FLURRY)) F->report_heroizm_lvl();
                S->set_stat_count("heroism", 0);
            }
    }
    if (save_load* SL = G::get(&G::SL)) SL->save_all();
}

void event_controller::next_roadtrip() {
    if (current && current->cur_roadtrip < static_cast<int>(current->roadtrips.size())) {
        // The next road trip begins on the road being ridden: the finish screen lets the bike go
        // and the hero may crash again.
        if (::fin_roadtrip* fin = G::get(&G::FINRT)) fin->disapear();
        player* pl = G::get(&G::PL);
        if (bike* B = pl ? pl->hero_bike() : nullptr) B->ignor_crash = B->ignor_crash_falling = false;
        return;
    }
    // The event is over, or there was none (the free ride): back to a place through the fader.
    if (current) {
        if (FlurryStart* F = G::get(&G::FLURRY)) F->report_story_event_finished();
        if (audio* A = G::get(&G::AUDIO)) A->set_fade_off(true);
    }
    player* pl = G::get(&G::PL);
    if (pl && pl->FADER) {
        pl->FADER->show([] {
            if (event_controller* ev = G::get(&G::EVENT)) ev->start_event_fader_place(false);
        });
    } else {
        start_event_fader_place(false);
    }
}

void event_controller::check_roadtrip_part_task() {
    task_controller* TASK = G::get(&G::TASK);
    if (!TASK) return;
    if (debug* DBG = G::get(&G::DBG); DBG && !DBG->first_task.empty()) {
        const std::string name = std::move(DBG->first_task);
        DBG->first_task.clear();
        task* asset = TASK->task_from_list(name);
        if (asset && asset->get_task_racing()) TASK->start_holded_task(name);
        else TASK->start_task(name);
        return;
    }
    if (TASK->holded_task) {
        theme_controller* themes = G::get(&G::THEME);
        const bool place_road = themes && themes->cur_road && themes->cur_road->place;
        if (!place_road) {
            TASK->hold_check_road_task();
            if (TASK->active_task) return;
            if (TASK->holded_task && !TASK->holded_task->standart_tasks_while_holded) return;
        }
    }
    TASK->next_road_task();
}

// Least forms until road-trip progress is complete.
road* event_controller::cur_road() { return nullptr; }

road* event_controller::rnd_road() { return nullptr; }

void event_controller::drive_next_rtp() {}

void event_controller::next_side() {}
