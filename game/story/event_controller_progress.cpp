#include "game/story/event_controller.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/core/save_load.h"
#include "game/core/text_room.h"
#include "game/player/bike.h"
#include "game/player/_fader.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/services/FlurryStart.h"
#include "game/services/ad_pur_holder.h"
#include "game/story/arcade.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/game_event_reporters.h"
#include "game/story/s_event.h"
#include "game/story/s_event_place.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/ui/nui_mission_lable.h"
#include "game/world/obj.h"
#include "game/world/road.h"
#include "game/world/roads_group.h"
#include "game/world/theme_controller.h"

namespace {
// The game event of the finish place reached, written into one kept buffer: a ride's last frame.
std::string reach_buffer = with_room(48);

// The road being ridden ends at a special place: such a road never holds for a screen and keeps
// its pooled objects.
bool on_place_road() {
    const theme_controller* themes = G::get(&G::THEME);
    return themes && themes->on_place_road();
}

std::string name_or_none(const eng::Asset* a) { return a ? a->name : std::string("-none-"); }

// "story: ev_x road trip rt_y part 1/3: road road_coast, side normal, task task_traffic"; past the
// parts the road is drawn and the task comes from the scheme.
void log_part(const s_event& ev, const s_roadtrip* rt) {
    if (!s_main::logs_story()) return;
    std::string line = "story: " + ev.name + " road trip " + name_or_none(rt) + " part " +
                       std::to_string(ev.cur_roadtrip_part) + "/" + std::to_string(rt ? rt->parts.size() : 0) + ": ";
    if (const auto* part = rt ? rt->part_at(ev.cur_roadtrip_part) : nullptr)
        line += "road " + (part->road_ ? part->road_->name : std::string("drawn")) + ", side " + eng::EnumNames<s_roadtrip::_road_side>::names()[static_cast<size_t>(part->side)] +
                ", task " + (part->task_ ? part->task_->name : std::string("from the scheme"));
    else
        line += "road drawn, side rnd, task from the scheme";
    eng::Log::info(eng::LogTopic::Story, line);
}

// The group a road trip draws its roads and tunnels from: its own while the ride is within its
// parts (before the first included), the story's all_roads otherwise and without a road trip.
roads_group* draw_group(s_event* ev, s_roadtrip* rt) {
    if (ev && rt && ev->cur_roadtrip_part < static_cast<int>(rt->parts.size()) && rt->use_roads_group)
        return rt->use_roads_group;
    s_main* story = G::get(&G::STORY);
    return story ? story->all_roads : nullptr;
}

}  // namespace

bool event_controller::report_hero_damage() const { return current && current->report_hero_damage; }

int event_controller::cur_road_trip_part_side() {
    if (!current) return 0;
    s_roadtrip* rt = get_cur_roadtrip();
    const auto* part = rt ? rt->part_at(current->cur_roadtrip_part) : nullptr;
    if (!part || !part->road_) return 0;
    return static_cast<int>(part->side);
}

void event_controller::check_roadtrip_part_task() {
    task_controller* TASK = G::get(&G::TASK);
    if (!TASK) return;
    // The developer's first task (--task) takes the first task point; a race task is held.
    if (debug* DBG = G::get(&G::DBG); DBG && !DBG->first_task.empty()) {
        const std::string name = std::move(DBG->first_task);
        DBG->first_task.clear();
        task* asset = TASK->task_from_list(name);
        if (asset && asset->get_task_racing()) TASK->start_holded_task(name);
        else TASK->start_task(name);
        return;
    }
    // A due arcade boss takes the task point.
    if (game_state* GS = G::get(&G::GSTATE); GS && GS->check_arcade_boss_task()) {
        if (task* boss = GS->get_arcade_boss_task()) TASK->start_task(boss);
        return;
    }
    task* part_task = current ? current->cur_roadtrip_task() : nullptr;
    if (current && !part_task) {
        TASK->next_road_task();
        return;
    }
    // A held task (a race) has its road check first; the part's task (or, in a free ride without
    // an event, the scheme's) starts only when the check started nothing and the held task lets
    // standard tasks run beside it.
    if (TASK->holded_task && !on_place_road()) {
        TASK->hold_check_road_task();
        if (TASK->active_task) return;
        if (TASK->holded_task && !TASK->holded_task->standart_tasks_while_holded) return;
    }
    if (part_task) TASK->start_task(part_task);
    else TASK->next_road_task();
}

bool event_controller::wait_4_fin_screen() {
    nui* ui = G::get(&G::NUI);
    // The finish or fail screen shows: the road waits for it, also once the last road trip is
    // booked and the event has no road trip left.
    if (ui && ui->is_curgroup_fin_rt()) return true;
    s_roadtrip* rt = get_cur_roadtrip();
    if (!rt) return false;
    if (current->cur_roadtrip_part + 1 < static_cast<int>(rt->parts.size()) || on_place_road()) return false;
    switch (rt->last_part_event) {
        case s_roadtrip::_last_part_event::fail_roadtrip:
            if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "story: " + current->name + " last part ridden: the fail screen");
            if (ui) ui->show_group("fail_roadtrip");
            return true;
        case s_roadtrip::_last_part_event::win_roadtrip:
            eng::Log::info("waiting 4 fin screen");
            // The ride to the road trip's finish place is over: the hero has reached it.
            if (rt->fin_place && player::ride_hero_alive()) {
                std::string& reach = reach_buffer;
                game_events::reach_event(rt->fin_place->name, reach);
                if (!reach.empty()) {
                    if (s_main::logs_story()) eng::Log::info("story: the hero reaches " + rt->fin_place->name + ", game event " + reach);
                    if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(reach);
                }
            }
            // A dead hero's crash belongs to the back-to-bike offer and the fail screen; the road
            // holds for them without the finish screen.
            if (ui && player::ride_hero_alive() && ui->cur_group != "fin_roadtrip") ui->show_group("fin_roadtrip");
            return true;
        case s_roadtrip::_last_part_event::repit:
        case s_roadtrip::_last_part_event::free_ride:
            break;
    }
    return false;
}

road* event_controller::get_tunnel() {
    roads_group* group = draw_group(current, get_cur_roadtrip());
    return group ? group->GETtunnel() : nullptr;
}

road* event_controller::rnd_road() {
    roads_group* group = draw_group(current, get_cur_roadtrip());
    return group ? group->GETroad() : nullptr;
}

road* event_controller::cur_road() {
    s_roadtrip* rt = get_cur_roadtrip();
    const auto* part = rt ? rt->part_at(current->cur_roadtrip_part) : nullptr;
    if (part && part->road_) return part->road_;
    return rnd_road();
}

void event_controller::next_roadtrip_part() {
    eng::Log::info("next_roadtrip_part");
    if (!current) {
        // A free ride without an event (developer runs): each section takes the next road of the
        // story's all_roads, so the ride leaves the tunnel and goes on through the themes.
        theme_controller* themes = G::get(&G::THEME);
        if (road* next = rnd_road(); next && themes) themes->change_road(next);
        return;
    }
    s_roadtrip* rt = get_cur_roadtrip();
    ++current->cur_roadtrip_part;
    if (rt && rt->last_part_event == s_roadtrip::_last_part_event::repit &&
        current->cur_roadtrip_part == static_cast<int>(rt->parts.size()))
        current->cur_roadtrip_part = 0;
    log_part(*current, rt);
    set_roadtrip_theme();
}

void event_controller::next_side() {
    s_main* story = G::get(&G::STORY);
    if (!story) return;
    story->side_id += eng::Random::range(1, 6);
    if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "story: side number now " + std::to_string(story->side_id));
}

void event_controller::fin_roadtrip() {
    if (!current) return;
    s_event& ev = *current;
    ++ev.cur_roadtrip;
    ev.cur_roadtrip_part = 0;
    const int trips = static_cast<int>(ev.roadtrips.size());
    if (s_main::logs_story())
        eng::Log::info(eng::LogTopic::Story, "story: " + ev.name + " road trip won, " + std::to_string(ev.cur_roadtrip) + "/" +
                       std::to_string(trips) + " done");
    if (ev.cur_roadtrip >= trips) {
        ev.event_finished = true;
        if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "story: " + ev.name + " finished");
        if (ev.is_side()) next_side();
        if (ev.is_race()) {
            // A won race raises the prize, the heroism level and the race level (back to 1 past the
            // shop's highest bike level), spends the heroism and finishes the story part's race.
            game_state* S = G::get(&G::GSTATE);
            if (S) {
                S->change_stat_count("prize", 1);
                S->change_stat_count("heroism_lvl", 1);
                S->change_stat_count("race_lvl", 1);
                S->check_speed_limit_borders();
                if (FlurryStart* F = G::get(&G::FLURRY)) F->report_heroizm_lvl();
                S->set_stat_count("heroism", 0);
            }
            s_main* story = G::get(&G::STORY);
            s_part* part = story ? story->cur_s_part() : nullptr;
            if (part) part->race_finished = true;
            if (s_main::logs_story()) {
                auto stat = [S](const char* name) {
                    return std::string(name) + " " + std::to_string(S ? static_cast<int>(std::nearbyint(S->get_stat_count(name))) : 0);
                };
                eng::Log::info(eng::LogTopic::Story, "story: race won: " + stat("prize") + ", " + stat("heroism_lvl") + ", " + stat("race_lvl") + ", " +
                               (part ? "part " + part->name + " race finished" : std::string("no story part")));
            }
        }
    }
    if (save_load* SL = G::get(&G::SL)) SL->save_all();
}

void event_controller::next_roadtrip() {
    if (current && current->cur_roadtrip < static_cast<int>(current->roadtrips.size())) {
        drive_next_rtp();
        return;
    }
    if (!current) {
        // A free ride without an event (developer runs): a fresh ride behind the fader.
        player* pl = G::get(&G::PL);
        if (pl && pl->FADER) {
            pl->FADER->show([] {
                if (event_controller* ev = G::get(&G::EVENT)) ev->start_event_fader_place();
            });
        } else {
            start_event_fader_place();
        }
        return;
    }
    // The event is over: on to its finish place, or back to a place. The follow-on action goes
    // through the advertisement holder's passage between screens.
    if (FlurryStart* F = G::get(&G::FLURRY)) F->report_story_event_finished();
    if (audio* A = G::get(&G::AUDIO)) A->set_fade_off(true);
    s_event_place* fin_place = nullptr;
    if (!current->roadtrips.empty() && current->roadtrips.back()) fin_place = current->roadtrips.back()->fin_place;
    if (s_main::logs_story())
        eng::Log::info(eng::LogTopic::Story, "story: " + current->name + " over, on to " +
                       (fin_place ? "its finish place " + fin_place->name
                                  : "a place (last place " + (last_place.empty() ? std::string("-none-") : last_place) + ")"));
    auto go_on = [this, fin_place] {
        if (fin_place) {
            last_place = fin_place->name;
            start_event_fader(fin_place);
        } else {
            start_event_fader_place();
        }
    };
    if (ad_pur_holder* ADS = G::get(&G::ADPUR)) ADS->ad_interstitial(go_on);
    else go_on();
}

void event_controller::drive_next_rtp() {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    bike* B = pl ? pl->hero_bike() : nullptr;
    if (current && s_main::logs_story()) {
        const s_roadtrip* rt = get_cur_roadtrip();
        eng::Log::info(eng::LogTopic::Story, "story: " + current->name + " next road trip " + name_or_none(rt) + ", " +
                       std::to_string(current->cur_roadtrip + 1) + "/" + std::to_string(current->roadtrips.size()));
    }
    // What the road holds around the bike is cleared for the new road trip, except what the player
    // keeps through a finish screen.
    if (!on_place_road() && B)
        if (pool_controller* POOL = G::get(&G::POOL)) {
            const float x = B->transform()->position().x;
            POOL->clear_range_exclude(x - 10, x + 15, pl->finscreen_pool_excl_list);
        }
    // A road trip won on reaching a special place (a combat can send the road to one) leaves that
    // place's task in the slot, and the next road trip would finish at once where the hero stands:
    // the place is left behind, the bike rides on at its own speed and the road draws its tasks.
    if (task_controller* TASK = G::get(&G::TASK); TASK && TASK->active_task && TASK->active_task->get_task_special_place()) {
        TASK->finish_active_task(true);
        if (B) B->prop_speed_limit = 0;
    }
    if (audio* A = G::get(&G::AUDIO)) A->play("fin_screen2road_trip", hero ? hero->transform() : nullptr);
    if (theme_controller* themes = G::get(&G::THEME)) {
        themes->shuffle_atmosphere();
        themes->force_update_atm();
    }
    if (::fin_roadtrip* fin = G::get(&G::FINRT)) fin->disapear();
    if (nui_mission_lable* label = G::get(&G::MISLABLE); label && label->GO) {
        label->GO->setActive(true);
        label->phase = -0.35f;
    }
    if (B) B->ignor_crash = B->ignor_crash_falling = false;
    if (task_controller* TASK = G::get(&G::TASK)) TASK->keep_roadtrip_tasks(get_cur_roadtrip());
}
