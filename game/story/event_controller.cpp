#include "game/story/event_controller.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/pool_controller.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/services/FlurryStart.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_bike.h"
#include "game/story/s_event.h"
#include "game/story/s_event_place.h"
#include "game/story/place.h"
#include "game/ui/message_window.h"
#include "game/story/s_main.h"
#include "game/story/s_npc.h"
#include "game/story/s_roadtrip.h"
#include "game/story/special_place_slider.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_special_place.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"
#include "game/ui/nui_mission_lable.h"
#include "game/enemies/gun_props.h"
#include "game/world/loot_controller.h"
#include "game/world/obj.h"
#include "game/world/road.h"
#include "game/world/road_builder.h"
#include "game/world/theme_atmosphere.h"
#include "game/world/theme_controller.h"

namespace {

const char* const default_place = "s_event_place_motel";

// A line of the start's steps for --log-story: only what a watcher of the ride would see change.
void story_line(const std::string& text) {
    if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "event start: " + text);
}

// The fader covers the screen and runs `action` at full black; `fast`: black at once. Without a
// fader (a scene without the player's) the action runs now.
template <class F> void behind_fader(F action, bool fast) {
    player* pl = G::get(&G::PL);
    _fader* fader = pl ? pl->FADER.get() : nullptr;
    if (!fader) {
        action();
        return;
    }
    fader->show(std::move(action));
    if (fast) fader->phase = 0.001f;
}

}  // namespace

s_roadtrip* event_controller::get_cur_roadtrip() {
    return current ? current->get_cur_roadtrip() : nullptr;
}

// ---- Ways into an event ---------------------------------------------------------------------

void event_controller::start_event_fader(s_event* EV) {
    behind_fader([EV] {
        if (event_controller* ev = G::get(&G::EVENT)) ev->start_event(EV);
    }, false);
}

void event_controller::change_place(s_event* EV) {
    if (EV) last_place = EV->name;
    behind_fader([EV] {
        event_controller* ev = G::get(&G::EVENT);
        if (!ev) return;
        ev->start_event(EV);
        // The arrival at the new place skips its approach: its timeline starts near the end.
        task_controller* TASK = G::get(&G::TASK);
        task* active = TASK ? TASK->active_task.get() : nullptr;
        if (task_special_place* sp = active ? active->get_task_special_place() : nullptr)
            if (sp->PLACE) sp->PLACE->timer_look_at = 1;
    }, false);
}

void event_controller::restart_event() {
    // The event is read when the screen is black: the one running then restarts, its road trip
    // from the first part with the road tasks it met before.
    behind_fader([] {
        event_controller* ev = G::get(&G::EVENT);
        if (!ev) return;
        // A free ride without an event (developer runs) has nothing to restart: it starts afresh,
        // as leaving it does, rather than fading back to the same fail screen.
        if (!ev->current) {
            ev->start_event_fader_place(true);
            return;
        }
        ev->restarting_ = true;
        ev->start_event(ev->current);
        ev->restarting_ = false;
    }, false);
}

void event_controller::start_event_fader_place(bool fast) {
    // Developer runs (tests, headless runs, --task, --fly) keep riding instead of going to a place.
    if (const debug* DBG = G::get(&G::DBG); DBG && DBG->free_ride) {
        // The game's start rides at once; a way back (after an event, or leaving a ride) fades
        // into the fresh ride.
        if (last_place.empty()) last_place = default_place;
        if (fast) {
            start_ride();
        } else {
            behind_fader([] {
                if (event_controller* ev = G::get(&G::EVENT)) ev->start_ride();
            }, false);
        }
        return;
    }
    s_main* story = G::get(&G::STORY);
    s_event* EV = story ? story->get_cur_event() : nullptr;
    if (EV && EV->immediately_start) {
        // Such an event starts in place of any place, whatever `fast` says; afterwards the game
        // comes back to the motel.
        last_place = default_place;
        story_line("the story event " + EV->name + " starts at once");
        behind_fader([EV] {
            if (event_controller* ev = G::get(&G::EVENT)) ev->start_event(EV);
        }, true);
        return;
    }
    if (EV && EV->cutscene_place && !EV->cutscene_finished && EV->cutscene_autostart)
        last_place = EV->cutscene_place->name;
    else if (last_place.empty())
        last_place = default_place;
    s_event* place = story ? story->get_place_event(last_place) : nullptr;
    if (!place) {
        // A place name that no place event bears (content changed since it was kept): the motel.
        eng::Log::warning("event_controller: no place event \"" + last_place + "\"; going to " + default_place);
        place = story ? story->get_place_event(default_place) : nullptr;
        if (!place) {
            eng::Log::warning("event_controller: no place event \"" + std::string(default_place) + "\" either; staying");
            return;
        }
    }
    story_line("going to " + place->name);
    behind_fader([place] {
        if (event_controller* ev = G::get(&G::EVENT)) ev->start_event(place);
    }, fast);
}

void event_controller::start_ride() {
    // A fresh ride on the current road without going to a place (developer runs): showing "game"
    // runs its start event, the HUD's start_game, which resets the ride (the hero stands on the
    // road until the first press). The ride draws its road tasks from the scheme of the running
    // road trip (the standard one without) before the reset builds the first road parts (whose
    // task point may already come).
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

// ---- The start ------------------------------------------------------------------------------

void event_controller::start_event(s_event* EV) {
    if (!EV) {
        eng::Log::warning("event_controller: no event to start");
        return;
    }
    EV->cur_roadtrip_part = 0;
    // A place always starts at its first road trip; any other event resumes at its saved one.
    if (EV->is_place()) EV->cur_roadtrip = 0;
    else if (special_place_slider* slider = G::get(&G::SPSLIDER)) slider->skip_roadtrips_autostart = false;
    if (::fin_roadtrip* fin = G::get(&G::FINRT)) fin->reset_statlines();
    nui* ui = G::get(&G::NUI);
    if (ui) ui->show_group("");
    current = EV;
    s_roadtrip* rt = get_cur_roadtrip();
    // Authored events always have a road trip at their index; a stale save or an edited event
    // may not: the start then goes on without the steps that read the road trip.
    if (!rt)
        eng::Log::warning("event_controller: " + EV->name + " has no road trip at index " + std::to_string(EV->cur_roadtrip) +
                          " (of " + std::to_string(EV->roadtrips.size()) + "); its road-trip steps are left out");
    story_line(EV->name + ", road trip " + std::to_string(EV->cur_roadtrip) + (rt ? " " + rt->name : std::string(" (none)")));
    set_roadtrip_theme();
    eng::Time::setTimeScale(1);
    // Without a road trip the schemes fall back to the standard ones.
    if (loot_controller* LOOT = G::get(&G::LOOT)) LOOT->sync_loot_scheme();
    if (task_controller* TASK = G::get(&G::TASK)) {
        TASK->sync_task_scheme();
        if (restarting_ && TASK->replay_roadtrip_tasks(rt)) story_line(EV->name + " restarted: the road trip's tasks come again");
        else TASK->keep_roadtrip_tasks(rt);
    }
    player* pl = G::get(&G::PL);
    const bool straight_start = rt && rt->straight_start && !EV->is_race();
    if (pl) pl->reset_game("start_event " + EV->name, EV->is_race() != nullptr || straight_start);
    // A straight start lays only the road built by the reset straight; what follows bends again.
    if (straight_start)
        if (road_builder* BLD = G::get(&G::BLD)) {
            BLD->road_bld_Zsmooth = 1;
            BLD->road_bld_Ysmooth = 1;
            story_line("a straight road ahead");
        }
    EV->special_start_event();
    theme_controller* themes = G::get(&G::THEME);
    if (themes) {
        themes->set_light();
        themes->shuffle_atmosphere();
    }
    if (rt && themes) {
        theme_atmosphere* atm = rt->use_atmosphere;
        if (!atm) {
            theme_atmosphere_groups* group = rt->use_atmosphere_groups ? rt->use_atmosphere_groups : themes->ATM_all;
            atm = group ? group->get_atm() : nullptr;
        }
        if (atm) {
            themes->set_atmosphere(atm, 1000);
            themes->atm_change_phase = 0.99f;
        }
    }
    prepare_hero();

    // Into the ride: the special place's entrance when the road leads straight into one, else the
    // ride's screen with the event's title (a race shows its own).
    task_controller* TASK = G::get(&G::TASK);
    task* active = TASK ? TASK->active_task.get() : nullptr;
    task_special_place* sp = active ? active->get_task_special_place() : nullptr;
    if (sp && sp->PLACE) {
        story_line("entering the special place " + sp->PLACE->gameObject()->name);
        sp->start_special_place_entrance();
    } else {
        if (ui) ui->show_group("game");
        if (!EV->is_race())
            if (nui_mission_lable* label = G::get(&G::MISLABLE); label && label->GO) {
                label->GO->setActive(true);
                label->phase = -0.1f;
            }
    }
    if (game_state* GS = G::get(&G::GSTATE)) GS->prepare_props();
    audio* au = G::get(&G::AUDIO);
    const bool place = EV->is_place() != nullptr;
    if (!place && au) {
        au->fade_off_next_song = true;
        au->set_fade_off(true);
    }
    if (rt && rt->msg_on_start)
        if (message* M = G::get(&G::MESSAGE)) {
            story_line("message " + rt->msg_on_start->name);
            M->show(rt->msg_on_start);
        }
    if (place || !EV->perk_wheel_enable) {
        if (!place && !EV->no_music_on_start && au) au->play_music(au->gameMUSIC, true, false);
        if (road_builder* BLD = G::get(&G::BLD)) BLD->GAME_START = true;
        if (rt && rt->start_ride_on)
            if (bike* B = pl ? pl->hero_bike() : nullptr) {
                story_line("the hero starts riding");
                B->start_ride = true;
                if (B->OBJ) B->OBJ->veloc.x = B->prop_speed;
            }
        if (rt && rt->start_vs_screen_effect)
            if (screen_effects* SE = G::get(&G::SCREENFX)) {
                story_line("screen effect " + rt->start_vs_screen_effect->name);
                SE->show_se(rt->start_vs_screen_effect);
            }
    } else if (ui) {
        // The perk roulette spends a held perk and then starts the ride itself.
        story_line("roulette_perks");
        ui->show_group("roulette_perks");
    }
    if (FlurryStart* F = G::get(&G::FLURRY)) F->report_story_event_start();
}

void event_controller::set_roadtrip_theme() {
    theme_controller* themes = G::get(&G::THEME);
    if (!themes) return;
    road* next = current ? cur_road() : rnd_road();
    if (!next) return;
    if (s_main::logs_story() && themes->cur_road != next) story_line("road " + next->name);
    themes->change_road(next);
}

void event_controller::prepare_hero() {
    s_roadtrip* rt = current ? current->get_cur_roadtrip() : nullptr;
    player* pl = G::get(&G::PL);
    if (!pl) return;
    if (bike* B = pl->hero_bike()) B->clear_backbiker();
    // The rider: the road trip's own, else the chosen one when another rides.
    game_state* GS = G::get(&G::GSTATE);
    if (rt && rt->set_biker && rt->set_biker->prefab) {
        story_line("rider " + rt->set_biker->name);
        pl->destroy_hero();
        pl->load_hero(rt->set_biker->prefab.get());
    } else if (GS && GS->cur_biker && (!pl->bikerS || pl->bikerS->gameObject()->name != GS->cur_biker->name)) {
        pl->reload_hero();
    }
    biker* hero = pl->bikerS.get();
    pool_controller* POOL = G::get(&G::POOL);
    // The bike: the road trip's own from the pool (a template without a ring gives a temporary
    // copy), else his own when he rides another's.
    if (rt && rt->set_bike && rt->set_bike->prefab && POOL && hero) {
        if (eng::GameObject* go = POOL->get(rt->set_bike->prefab.get()))
            if (bike* B = go->getComponent<bike>()) {
                story_line("bike " + rt->set_bike->name);
                hero->assign_bike_exept_old_clone_props(B);
            }
    } else if (hero && hero->BIKE && hero->BIKE->OWNER.get() != hero && POOL) {
        if (bike* own = POOL->get_hero_bike()) hero->assign_bike_exept_old_clone_props(own);
    }
    // The passenger.
    if (rt && rt->set_backbiker && rt->set_backbiker->backbiker_prefab && POOL && hero && hero->BIKE)
        if (eng::GameObject* go = POOL->get(rt->set_backbiker->backbiker_prefab.get()))
            if (biker* passenger = go->getComponent<biker>()) {
                story_line("passenger " + rt->set_backbiker->name);
                passenger->start_biker();
                go->setActive(true);
                passenger->to_backbike(true, hero->BIKE.get());
            }
    if (current && current->hide_roadtrip_weapon && hero && hero->gunS) hero->gunS->gameObject()->setActive(false);
}

ENG_KIND(event_controller)
