#pragma once
// What --check-content says of combat scripts that load but would not play as their author
// meant. Each finding is a warning (the content still runs): a record addressed by a name no
// entry action of its script makes, a road-part or part-notice kind inside a random pool (it
// never gets its notices there), an attack on a combatant whose kind lacks that attack, a record
// that leaves empty the slot its kind needs (it only moves on), and an empty phase (it parks the
// script until a jump from outside). A random pool's entry that draws from the pool again is an
// error: it could only draw without end, so the content is refused.
#include <string>
#include <vector>

namespace eng {
class Content;
class Diagnostics;
}  // namespace eng
class task_combat;

// The warnings for one script, one line each.
std::vector<std::string> check_combat_script(const task_combat& script);
// The errors of one script, one line each.
std::vector<std::string> combat_script_errors(const task_combat& script);
// Every combat script of the content: its errors and its warnings, into `diag`.
void check_combat_scripts(const eng::Content& content, eng::Diagnostics& diag);
