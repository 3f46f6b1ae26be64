#pragma once
// What --check-content says of cut-scene scripts that load but would not play as their author
// meant. Each finding is a warning (the content still runs): a script without steps, a script
// whose last step is no exit, branch or shop opening (the stage then stays up with nothing left
// to run), and a branch step without its target script (the branch is not taken).
#include <string>
#include <vector>

namespace eng {
class Content;
class Diagnostics;
}  // namespace eng
class place_cutscene;

// The warnings for one script, one line each.
std::vector<std::string> check_cutscene_script(const place_cutscene& script);
// Every cut-scene script of the content, into the warning list of `diag`.
void check_cutscene_scripts(const eng::Content& content, eng::Diagnostics& diag);
