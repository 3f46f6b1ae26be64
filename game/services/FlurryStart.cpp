#include "game/services/FlurryStart.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/shop/item.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_type.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"

ENG_KIND(FlurryStart)

// The key comes from the build (DUSKROVER_ANALYTICS_KEY, empty by default); only this file sees it.
#ifndef DUSKROVER_ANALYTICS_KEY
#define DUSKROVER_ANALYTICS_KEY ""
#endif

namespace {

// An empty task slot is sent as "-none-".
std::string task_name(const std::unique_ptr<task>& t) { return t ? t->name : std::string("-none-"); }

// The parameters that place a report in the ride: the road trip, its part and both task slots.
void add_ride_place(eng::AnalyticsParams& p, const s_event& ev) {
    p.emplace_back("roadtrip", std::to_string(ev.cur_roadtrip));
    p.emplace_back("roadtrip_part", std::to_string(ev.cur_roadtrip_part));
    task_controller* TASK = G::get(&G::TASK);
    p.emplace_back("active_task", TASK ? task_name(TASK->active_task) : std::string("-none-"));
    p.emplace_back("holded_task", TASK ? task_name(TASK->holded_task) : std::string("-none-"));
}

}  // namespace

FlurryStart::FlurryStart() : FLURRY_API_KEY(DUSKROVER_ANALYTICS_KEY) {}

void FlurryStart::start() {
    // The platform runs with crash reporting off, the normal log level and no user profile, location
    // or sample events: it reports only what the game itself reports. An empty key keeps it off.
    eng::Analytics::setKey(FLURRY_API_KEY);
    eng::Log::info("AgentVersion: " + std::to_string(eng::Analytics::agentVersion()));
    eng::Log::info("ReleaseVersion: " + std::string(eng::Analytics::releaseVersion()));
}

s_event* FlurryStart::current_event() {
    event_controller* EVENT = G::get(&G::EVENT);
    return EVENT ? EVENT->current : nullptr;
}

s_event* FlurryStart::current_story_event() {
    s_event* ev = current_event();
    return ev && ev->TYPE && ev->TYPE->name == "story" ? ev : nullptr;
}

void FlurryStart::report_rewarded(const std::string& trigger) {
    eng::Analytics::logEvent("ad_rewarded", {{"trigger", trigger}});
}

void FlurryStart::report_arcade_lvl() {
    arcade* ARCADE = G::get(&G::ARCADE);
    if (!ARCADE || ARCADE->CURLVL <= 0) return;
    eng::Analytics::logEvent("arcade", {{"lvl_reached", std::to_string(ARCADE->CURLVL + 1)}});
}

void FlurryStart::report_rewarded_item(const item* it) {
    if (it) eng::Analytics::logEvent("rewarded_ad", {{"item", it->name}});
}

void FlurryStart::report_buy4coins_item(const item* it) {
    if (it) eng::Analytics::logEvent("buy4coins", {{"item", it->name}});
}

void FlurryStart::report_heroizm_lvl() {
    game_state* GSTATE = G::get(&G::GSTATE);
    const float lvl = GSTATE ? GSTATE->get_stat_count("heroism_lvl") : 0.0f;
    // The level is a whole number; rounded (halves to even) so that no fraction is sent.
    eng::Analytics::logEvent("achived_heroizm", {{"lvl", std::to_string(static_cast<long long>(std::nearbyint(lvl)))}});
}

void FlurryStart::report_selected_perk(const item* it) {
    if (it) eng::Analytics::logEvent("perk_roulette", {{"selected", it->name}});
}

void FlurryStart::report_story_event(const char* param) {
    if (s_event* ev = current_story_event()) eng::Analytics::logEvent("story_event", {{param, ev->name}});
}

void FlurryStart::report_story_event_start() { report_story_event("start"); }
void FlurryStart::report_story_event_finished() { report_story_event("finished"); }
void FlurryStart::report_story_event_lose() { report_story_event("lose"); }

void FlurryStart::report_skip_cutscene() {
    if (s_event* ev = current_story_event()) eng::Analytics::logEvent("skip_cutscene", {{"story_event", ev->name}});
}

void FlurryStart::report_extralife_screen_action(const std::string& action) {
    eng::Analytics::logEvent("extralife_screen_action", {{"action", action}});
}

void FlurryStart::report_hero_dead() {
    s_event* ev = current_event();
    if (!ev) return;
    eng::AnalyticsParams p;
    p.emplace_back("story_event", ev->name);
    add_ride_place(p, *ev);
    eng::Analytics::logEvent("hero_dead", p);
}

void FlurryStart::report_hero_damage(const std::string& dmg_cause) {
    event_controller* EVENT = G::get(&G::EVENT);
    if (!EVENT || !EVENT->report_hero_damage()) return;
    eng::AnalyticsParams p;
    p.emplace_back("story_event", EVENT->current->name);
    p.emplace_back("dmg_cause", dmg_cause);
    add_ride_place(p, *EVENT->current);
    eng::Analytics::logEvent("hero_damage", p);
}
