#include "game/services/FlurryStart.h"

#include <cmath>
#include <string>
#include <string_view>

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
std::string_view task_name(const std::unique_ptr<task>& t) { return t ? std::string_view(t->name) : "-none-"; }

// The parameters of one kind of report, kept from one report to the next: each value is copied
// into the string the previous report of the kind left in its place, so the reports made during a
// ride (a hit on the hero, its death) build nothing on the heap while their texts fit the room.
class report_params {
public:
    // Made when the program starts, with `count` parameters' texts of `room` bytes each, so that
    // even the first report of the kind in a ride builds nothing.
    report_params(size_t count, size_t room) {
        params_.resize(count);
        for (auto& [key, value] : params_) {
            key.reserve(room);
            value.reserve(room);
        }
    }
    void put(std::string_view key, std::string_view value) {
        if (used_ < params_.size()) {
            params_[used_].first.assign(key);
            params_[used_].second.assign(value);
        } else {
            params_.emplace_back(key, value);
        }
        ++used_;
    }
    // The parameters put since the last call, in order; the next put starts a new report.
    const eng::AnalyticsParams& take() {
        params_.resize(used_);
        used_ = 0;
        return params_;
    }

private:
    eng::AnalyticsParams params_;
    size_t used_ = 0;
};

// The parameters that place a report in the ride: the road trip, its part and both task slots.
void add_ride_place(report_params& p, const s_event& ev) {
    p.put("roadtrip", std::to_string(ev.cur_roadtrip));
    p.put("roadtrip_part", std::to_string(ev.cur_roadtrip_part));
    task_controller* TASK = G::get(&G::TASK);
    p.put("active_task", TASK ? task_name(TASK->active_task) : "-none-");
    p.put("holded_task", TASK ? task_name(TASK->holded_task) : "-none-");
}

// The reports made during a ride: the event's name, the cause of a hit, the ride place. Names and
// causes are well under 64 bytes.
constexpr size_t kParamRoom = 64;
report_params hero_dead_params(5, kParamRoom);
report_params hero_damage_params(6, kParamRoom);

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
    report_params& p = hero_dead_params;
    p.put("story_event", ev->name);
    add_ride_place(p, *ev);
    eng::Analytics::logEvent("hero_dead", p.take());
}

void FlurryStart::report_hero_damage(const std::string& dmg_cause) {
    event_controller* EVENT = G::get(&G::EVENT);
    if (!EVENT || !EVENT->report_hero_damage()) return;
    report_params& p = hero_damage_params;
    p.put("story_event", EVENT->current->name);
    p.put("dmg_cause", dmg_cause);
    add_ride_place(p, *EVENT->current);
    eng::Analytics::logEvent("hero_damage", p.take());
}
