/*
 * Compares the goal event names that road trips, events and side events wait for with what
 * gameplay can send. Each check gathers the assets it needs from the content, then returns one
 * line of text per mismatch, and check_game_event_reporters turns the lines into content errors.
 * unreported_trip_events asks whether a name is sent at all, through the name table and the
 * places' arrival names. unwinnable_trips asks whether a win name can come about on that very
 * trip, by following the tasks its parts may start.
 */
#include "game/core/text_room.h"
#include "game/story/game_event_reporters.h"

#include <algorithm>
#include <set>

#include "engine/content/Content.h"
#include "engine/content/Diagnostics.h"
#include "game/story/s_event.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_side.h"
#include "game/story/s_roadtrip.h"
#include "game/enemies/npc.h"
#include "game/tasks/combat_actions.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_racing.h"
#include "game/tasks/task_scheme.h"

namespace game_events {

// Wraps the overload that writes into a caller's string, for callers that have no buffer to reuse.
std::string reach_event(std::string_view place_name) {
    std::string out;
    reach_event(place_name, out);
    return out;
}

// Clearing first means a rejected name leaves out empty, so place_name must not be a view into
// out. The bare prefix is rejected too: without that, "s_event_place_" would give "ge_reach_", an
// arrival at no place.
void reach_event(std::string_view place_name, std::string& out) {
    out.clear();
    if (!place_name.starts_with(place_prefix) || place_name.size() == place_prefix.size()) return;
    write_joined(out, reach_prefix, place_name.substr(place_prefix.size()));
}

// Built on the first call and shared by reference afterwards. A row marked true matches only names
// longer than its own text, so a reporter that sends both a plain and a numbered name needs two
// rows, as "ch_jump" and "ch_jump_x" have.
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

// With the table above, "ch_jump_x3" passes through the prefix row and "ch_jump" through its exact
// row, but "ch_jump_x" alone fails both. Arrival names have no row; they are derived from the
// places passed in.
bool reported(std::string_view name, const std::vector<std::string>& places) {
    // A place whose name lacks the prefix yields an empty arrival name, which would otherwise
    // equal an empty event name and count as reported.
    if (name.empty()) return false;
    for (const reported_name& r : reporters())
        if (r.prefix ? name.starts_with(r.name) && name.size() > r.name.size() : name == r.name) return true;
    return std::ranges::any_of(places, [&](const std::string& p) { return reach_event(p) == name; });
}

namespace {

// A task and what it starts in its turn: the tasks its combat script starts, a race's tribune.
void add_with_followers(const task* t, std::set<const task*>& out) {
    // The insert doubles as the visited mark: a task already in the set is not followed again, so
    // tasks that start each other in a circle end the recursion. Callers may pass the same set
    // repeatedly to collect a union.
    if (!t || !out.insert(t).second) return;
    if (const auto* race = dynamic_cast<const task_racing*>(t)) add_with_followers(race->tribune_task, out);
    if (const auto* combat = dynamic_cast<const task_combat*>(t))
        for (const auto& phase : combat->combat_phases)
            for (const auto* pool : {&phase.MAIN_POOL, &phase.RND_POOL})
                for (const auto& rec : *pool) add_with_followers(rec.TASK, out);
}

// The death event of each combatant a combat brings onto the road (the king's, a jeep's).
std::set<std::string> kill_events_of(const task_combat& combat) {
    // Both pools of each phase count alike, so a combatant that is only a random pick is included.
    // The result says which deaths are possible in this combat, not which are certain.
    std::set<std::string> out;
    for (const auto& phase : combat.combat_phases)
        for (const auto* pool : {&phase.MAIN_POOL, &phase.RND_POOL})
            for (const auto& rec : *pool) {
                // A record that brings nobody onto the road has no death to report, even if it
                // names a template.
                if (!rec.CAS || !rec.CAS->makes_record()) continue;
                const eng::GameObject* tpl = rec.GO1.get();
                const npc* who = tpl ? tpl->getComponentInChildren<npc>(true) : nullptr;
                if (who && !who->killed_event().empty()) out.insert(std::string(who->killed_event()));
            }
    return out;
}

}  // namespace

std::vector<std::string> unwinnable_trips(const eng::Content& content) {
    // Which combatant deaths any combat of the content reports: a win event among them needs a
    // combat on the trip that brings that combatant.
    std::set<std::string> kill_events;
    // Names already present stay behind in the temporary set and vanish with it, so each death
    // event is kept once.
    for (const task_combat* c : content.assetsOf<task_combat>()) kill_events.merge(kill_events_of(*c));
    // A part without a task of its own and a trip without a scheme draw from the controller's
    // standard scheme, which the scene names: every scheme of the content stands in for it.
    std::set<const task*> any_scheme;
    for (const task_scheme* s : content.assetsOf<task_scheme>())
        for (const auto& pool : s->tasks)
            for (const task* t : pool.pool) add_with_followers(t, any_scheme);

    std::set<const s_roadtrip*> side_trips;
    for (const s_event_side* side : content.assetsOf<s_event_side>()) {
        side_trips.insert(side->side_roadtrips.begin(), side->side_roadtrips.end());
        side_trips.insert(side->roadtrips.begin(), side->roadtrips.end());
    }
    std::vector<std::string> out;
    for (const s_roadtrip* rt : content.assetsOf<s_roadtrip>()) {
        // Trips without a win event have nothing to bring about, and side event trips are won by
        // the drawn target instead of this field.
        if (!rt->win_by_event || side_trips.contains(rt)) continue;
        const std::string& win = rt->win_by_event->name;
        // An arrival depends on the finish place alone, so the parts are not searched. For
        // "ge_reach_tavern" the trip must end at "s_event_place_tavern"; without a finish place
        // fin is empty and never equals win.
        if (win.starts_with(reach_prefix)) {
            // The arrival is reported for the trip's own finish place only.
            const std::string fin = rt->fin_place ? reach_event(rt->fin_place->name) : std::string();
            if (fin != win)
                out.push_back("road trip " + rt->name + ": win event " + win + " needs the finish place it names, but the trip " +
                              (rt->fin_place ? "ends at " + rt->fin_place->name : std::string("has no finish place")));
            continue;
        }
        if (!kill_events.contains(win)) continue;
        std::set<const task*> can;
        // A part's own task takes precedence over the trip's scheme, and the union of all schemes
        // is the last resort. A trip without parts leaves the set empty and is therefore listed
        // below.
        for (const auto& part : rt->parts) {
            if (part.task_) add_with_followers(part.task_, can);
            else if (rt->_task_scheme)
                for (const auto& pool : rt->_task_scheme->tasks)
                    for (const task* t : pool.pool) add_with_followers(t, can);
            else can.insert(any_scheme.begin(), any_scheme.end());
        }
        // One combat that can bring the combatant is enough, in whichever part it may start.
        const bool met = std::ranges::any_of(can, [&](const task* t) {
            const auto* c = dynamic_cast<const task_combat*>(t);
            return c && kill_events_of(*c).contains(win);
        });
        if (!met) out.push_back("road trip " + rt->name + ": win event " + win + " comes from no combat its parts can start");
    }
    return out;
}

std::vector<std::string> unreported_trip_events(const eng::Content& content) {
    std::vector<std::string> places;
    // Filled before any check runs, because the lambda below reads this list by reference.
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
        // Only the win event is passed over for side event trips; their fail events are still
        // checked on the next line.
        if (!side_trips.contains(rt)) check("road trip " + rt->name, "win", rt->win_by_event);
        for (const g_event* fail : rt->fail_by_events) check("road trip " + rt->name, "fail", fail);
    }
    for (const s_event* ev : content.assetsOf<s_event>()) {
        check("event " + ev->name, "win", ev->win_by_event);
        for (const g_event* fail : ev->fail_by_events) check("event " + ev->name, "fail", fail);
    }
    return out;
}

// Neither check stops the other, so one trip can get two errors: a win by arrival at a place that
// does not exist is both unreported and unwinnable.
void check_game_event_reporters(const eng::Content& content, eng::Diagnostics& diag) {
    for (std::string& line : unreported_trip_events(content)) diag.error(std::move(line));
    for (std::string& line : unwinnable_trips(content)) diag.error(std::move(line));
}

}  // namespace game_events
