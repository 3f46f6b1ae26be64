#pragma once
// The story's goal events and the table of every game-event name the gameplay reports.
//
// A road trip, challenge or arcade level that names a win or fail event relies on some gameplay
// reporting that name to the challenge sink; a name nothing reports would leave the trip won by
// riding it through and never lost. The reporters' names live here, one table, and the content
// check compares every road trip's win and fail events with it.
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Content;
class Diagnostics;
}  // namespace eng

namespace game_events {

// Goal events of the story, each reported by the gameplay it names.
inline constexpr std::string_view jeep_killed = "ge_jeep_killed";      // an enemy jeep's life ran out
inline constexpr std::string_view jeep_got_away = "ge_jeep_got_away";  // a living jeep left ahead of the hero
inline constexpr std::string_view boss_killed = "ge_boss_killed";      // the king fell (his life ran out, or the finale's bike hit him)
inline constexpr std::string_view hostage_lost = "ge_hostage_lost";    // a thrown hostage fell uncaught
inline constexpr std::string_view hero_crashed = "ge_hero_crashed";    // knocked off with no life and no second chance left
inline constexpr std::string_view reach_prefix = "ge_reach_";          // + a place's short name: the ride to it is over
inline constexpr std::string_view place_prefix = "s_event_place_";     // the places' asset names begin so
inline constexpr std::string_view skulls_prefix = "ge_skulls";         // + skulls hit in this road trip
inline constexpr std::string_view close_calls_prefix = "ge_close_calls";  // + close calls in this road trip

// "ge_reach_tavern" for "s_event_place_tavern"; empty for a name without the places' prefix.
std::string reach_event(std::string_view place_name);
// The same written into `out` (emptied first), which keeps its room.
void reach_event(std::string_view place_name, std::string& out);

// One reporter's name: the whole name, or a prefix the reporter completes at run time (with a
// number or an object's name).
struct reported_name {
    std::string_view name;
    bool prefix = false;
    std::string_view by;  // who reports it, for the check's message
};

// Every name the gameplay's reporters send, fixed names and prefixes.
const std::vector<reported_name>& reporters();

// True when a reporter of the table, or the arrival at one of `places`, sends this name.
bool reported(std::string_view name, const std::vector<std::string>& places);

// One line per road trip event no reporter sends: "road trip NAME: win event EVENT is reported by
// no gameplay" (or "fail event"). Side events' drawn targets count as their road trips' win events.
std::vector<std::string> unreported_trip_events(const eng::Content& content);
// One line per road trip whose win event none of its parts can bring about: a combatant's death
// (the king's, a jeep's) that no combat the parts can start brings onto the road, or the arrival at
// a place that is not the trip's finish place. Side events' trips are won by their drawn targets.
std::vector<std::string> unwinnable_trips(const eng::Content& content);
// Both kinds of lines, as content errors.
void check_game_event_reporters(const eng::Content& content, eng::Diagnostics& diag);

}  // namespace game_events
