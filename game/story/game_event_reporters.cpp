#include "game/story/game_event_reporters.h"

#include <algorithm>
#include <set>

#include "engine/content/Content.h"
#include "engine/content/Diagnostics.h"
#include "game/story/s_event.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_side.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"

namespace game_events {

std::string reach_event(std::string_view place_name) {
    if (!place_name.starts_with(place_prefix) || place_name.size() == place_prefix.size()) return {};
    std::string out(reach_prefix);
    out += place_name.substr(place_prefix.size());
    return out;
}

const std::vector<reported_name>& reporters() {
    static const std::vector<reported_name> table = {
        {jeep_killed, false, "an enemy jeep's death"},
        {jeep_got_away, false, "a living jeep leaving ahead"},
        {boss_killed, false, "the king's death"},
        {hostage_lost, false, "a thrown hostage falling uncaught"},
        {hero_crashed, false, "the hero knocked off with no life left"},
        {skulls_prefix, true, "the skulls hit in a road trip"},
        {close_calls_prefix, true, "the close calls of a road trip"},
        {"ch_hero_damage", false, "a hit on the hero"},
        {"ch_collect_coins", false, "a coin taken"},
        {"ch_coin_missed", false, "the truck's coins left behind"},
        {"ch_crash_speed_sign", false, "a speed sign knocked down"},
        {"ch_jump_on_skull", false, "a landing on a skull"},
        {"ch_skull_shot", false, "a skull shot"},
        {"ch_ene_killed_by_bang", false, "an enemy killed by a blast"},
        {"ch_ene_killed_by_nitro", false, "an enemy rammed under nitro"},
        {"ch_hero_bombed_by_", true, "a blast on the hero"},
        {"ch_ene_bombed_by_", true, "a blast on an enemy"},
        {"ch_taken_", true, "an item box taken"},
        {"ch_not_taken_", true, "an item box left"},
        {"ch_close_call", false, "a close call"},
        {"ch_close_call_x", true, "a close-call combo"},
        {"ch_jump", false, "a jump"},
        {"ch_jump_x", true, "a jump combo"},
        {"ch_back_wheel_sec", true, "a second on the back wheel"},
        {"spec_photo_", true, "a photo's special"},
    };
    return table;
}

bool reported(std::string_view name, const std::vector<std::string>& places) {
    if (name.empty()) return false;
    for (const reported_name& r : reporters())
        if (r.prefix ? name.starts_with(r.name) && name.size() > r.name.size() : name == r.name) return true;
    return std::ranges::any_of(places, [&](const std::string& p) { return reach_event(p) == name; });
}

std::vector<std::string> unreported_trip_events(const eng::Content& content) {
    std::vector<std::string> places;
    for (const s_event_place* p : content.assetsOf<s_event_place>()) places.push_back(p->name);
    // A side event's road trips are won by the target it draws, whatever they were authored with.
    std::set<const s_roadtrip*> side_trips;
    std::vector<std::string> out;
    const auto check = [&](const std::string& owner, const char* what, const g_event* ev) {
        if (ev && !reported(ev->name, places)) out.push_back(owner + ": " + what + " event " + ev->name + " is reported by no gameplay");
    };
    for (const s_event_side* side : content.assetsOf<s_event_side>()) {
        for (const s_roadtrip* rt : side->side_roadtrips) side_trips.insert(rt);
        for (const s_roadtrip* rt : side->roadtrips) side_trips.insert(rt);
        for (const g_event* target : side->target_g_events) check("side event " + side->name, "target", target);
    }
    for (const s_roadtrip* rt : content.assetsOf<s_roadtrip>()) {
        if (!side_trips.contains(rt)) check("road trip " + rt->name, "win", rt->win_by_event);
        for (const g_event* fail : rt->fail_by_events) check("road trip " + rt->name, "fail", fail);
    }
    for (const s_event* ev : content.assetsOf<s_event>()) {
        check("event " + ev->name, "win", ev->win_by_event);
        for (const g_event* fail : ev->fail_by_events) check("event " + ev->name, "fail", fail);
    }
    return out;
}

void check_game_event_reporters(const eng::Content& content, eng::Diagnostics& diag) {
    for (std::string& line : unreported_trip_events(content)) diag.error(std::move(line));
}

}  // namespace game_events
